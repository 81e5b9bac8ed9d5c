#include "core/general_rule.h"

#include "text/numbers.h"

namespace velkaro {

void ComposeNumbered(std::vector<std::string>& parts, const std::string& prefix, const std::string& middle,
                     const std::string& suffix, int64_t digits, int64_t start, int64_t increment, int n) {
  std::string pad = ZeroPadding(digits, start);
  int64_t current = start;
  std::string currentText = DecimalText(current);
  for (int i = 0; i < n; ++i) {
    std::string& part = parts[i];
    const bool lead = !part.empty() && part[0] == '.';
    part.clear();
    if (lead) part.push_back('.');
    part.append(prefix).append(middle).append(pad).append(currentText).append(suffix);
    // The pad grows with the number but never shrinks: a falling number keeps
    // the padding it had at its widest.
    int64_t next = start + static_cast<int64_t>(i + 1) * increment;
    std::string nextText = DecimalText(next);
    if (nextText.size() > currentText.size()) pad = ZeroPadding(digits, next);
    current = next;
    currentText = std::move(nextText);
  }
}

void ApplyGeneralRule(RenameList& list, int n, const GeneralRuleOptions& o) {
  const int64_t nameDigits = TextToInteger(o.nameDigits);
  const int64_t extDigits = TextToInteger(o.extDigits);
  const int64_t start = TextToInteger(o.start);
  const int64_t increment = TextToInteger(o.increment);
  std::vector<std::string> extensions = SplitNames(list, n);

  if (o.scope == GeneralScope::Name || o.scope == GeneralScope::All) {
    std::vector<std::string> mains(n);
    for (int i = 0; i < n; ++i) mains[i] = std::move(list.newNameRef(i));
    ComposeNumbered(mains, o.namePrefix, o.nameText, o.nameSuffix, nameDigits, start, increment, n);
    for (int i = 0; i < n; ++i) list.newNameRef(i) = std::move(mains[i]);
  }
  if (o.scope == GeneralScope::Extension || o.scope == GeneralScope::All) {
    const bool anyBox = !o.extPrefix.empty() || !o.extText.empty() || !o.extDigits.empty() || !o.extSuffix.empty();
    if (!anyBox) {
      for (auto& ext : extensions) ext.clear();
    } else if (!o.extDigits.empty()) {
      ComposeNumbered(extensions, o.extPrefix, o.extText, o.extSuffix, extDigits, start, increment, n);
    } else {
      const std::string fixed = "." + o.extPrefix + o.extText + o.extSuffix;
      for (auto& ext : extensions) ext = fixed;
    }
  }
  for (int i = 0; i < n; ++i) list.newNameRef(i).append(extensions[i]);
}

}  // namespace velkaro
