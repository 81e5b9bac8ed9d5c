#include "core/general_rule.h"

#include <charconv>

#include "text/numbers.h"

namespace velkaro {
namespace {

// The decimal form of number in buffer; returns its length.
size_t WriteDecimal(int64_t number, char (&buffer)[24]) {
  return static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, number).ptr - buffer);
}

// Replaces part(0..n-1) by lead + prefix + middle + padding + number +
// suffix, the number running from start by increment in 64 bits. Written
// into the strings in place: every preview numbers every row.
template <class PartOf>
void ComposeNumbered(PartOf part, const std::string& prefix, const std::string& middle, const std::string& suffix,
                     int64_t digits, int64_t start, int64_t increment, int n) {
  std::string head = prefix + middle;  // and the padding after it
  const size_t padAt = head.size();
  head += ZeroPadding(digits, start);
  char number[24];
  size_t numberSize = WriteDecimal(start, number);
  for (int i = 0; i < n; ++i) {
    std::string& p = part(i);
    const bool lead = !p.empty() && p[0] == '.';
    p.resize(lead ? 1 : 0);
    p.append(head).append(number, numberSize).append(suffix);
    // The pad grows with the number but never shrinks: a falling number keeps
    // the padding it had at its widest.
    const int64_t next = start + static_cast<int64_t>(i + 1) * increment;
    const size_t nextSize = WriteDecimal(next, number);
    if (nextSize > numberSize) head.replace(padAt, std::string::npos, ZeroPadding(digits, next));
    numberSize = nextSize;
  }
}

}  // namespace

void ApplyGeneralRule(RenameList& list, int n, const GeneralRuleOptions& o) {
  const int64_t nameDigits = TextToInteger(o.nameDigits);
  const int64_t extDigits = TextToInteger(o.extDigits);
  const int64_t start = TextToInteger(o.start);
  const int64_t increment = TextToInteger(o.increment);
  std::vector<std::string> extensions = SplitNames(list, n);

  if (o.scope == GeneralScope::Name || o.scope == GeneralScope::All)
    ComposeNumbered([&](int i) -> std::string& { return list.newNameRef(i); }, o.namePrefix, o.nameText, o.nameSuffix,
                    nameDigits, start, increment, n);
  if (o.scope == GeneralScope::Extension || o.scope == GeneralScope::All) {
    const bool anyBox = !o.extPrefix.empty() || !o.extText.empty() || !o.extDigits.empty() || !o.extSuffix.empty();
    if (!anyBox) {
      for (auto& ext : extensions) ext.clear();
    } else if (!o.extDigits.empty()) {
      ComposeNumbered([&](int i) -> std::string& { return extensions[i]; }, o.extPrefix, o.extText, o.extSuffix,
                      extDigits, start, increment, n);
    } else {
      const std::string fixed = "." + o.extPrefix + o.extText + o.extSuffix;
      for (auto& ext : extensions) ext = fixed;
    }
  }
  for (int i = 0; i < n; ++i) list.newNameRef(i).append(extensions[i]);
}

}  // namespace velkaro
