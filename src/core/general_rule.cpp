#include "core/general_rule.h"

#include <charconv>

#include "text/byte_text.h"
#include "text/numbers.h"

namespace velkaro {
namespace {

// prefix + middle + zero padding + running number + suffix, the number
// running from start by increment in 64 bits.
class Numbering {
 public:
  Numbering(const std::string& prefix, const std::string& middle, const std::string& suffix, int64_t digits,
            int64_t start, int64_t increment)
      : head_(prefix + middle),
        padAt_(head_.size()),
        suffix_(suffix),
        digits_(digits),
        start_(start),
        increment_(increment) {
    head_ += ZeroPadding(digits, start);
    numberSize_ = Write(start);
  }

  void AppendTo(std::string& out) const { out.append(head_).append(number_, numberSize_).append(suffix_); }

  // To the number of row + 1. The pad grows with the number but never
  // shrinks: a falling number keeps the padding it had at its widest.
  void Next(int row) {
    const int64_t next = start_ + static_cast<int64_t>(row + 1) * increment_;
    const size_t size = Write(next);
    if (size > numberSize_) head_.replace(padAt_, std::string::npos, ZeroPadding(digits_, next));
    numberSize_ = size;
  }

 private:
  size_t Write(int64_t number) {
    return static_cast<size_t>(std::to_chars(number_, number_ + sizeof number_, number).ptr - number_);
  }

  std::string head_;  // prefix, middle and the padding
  size_t padAt_;
  const std::string& suffix_;
  int64_t digits_, start_, increment_;
  char number_[24];
  size_t numberSize_ = 0;
};

}  // namespace

void ApplyGeneralRule(RenameList& list, int n, const GeneralRuleOptions& o) {
  const int64_t start = TextToInteger(o.start);
  const int64_t increment = TextToInteger(o.increment);
  const bool numbersName = o.scope == GeneralScope::Name || o.scope == GeneralScope::All;
  const bool setsExt = o.scope == GeneralScope::Extension || o.scope == GeneralScope::All;
  const bool anyExtBox = !o.extPrefix.empty() || !o.extText.empty() || !o.extDigits.empty() || !o.extSuffix.empty();
  const bool numbersExt = setsExt && !o.extDigits.empty();
  Numbering name(o.namePrefix, o.nameText, o.nameSuffix, TextToInteger(o.nameDigits), start, increment);
  Numbering ext(o.extPrefix, o.extText, o.extSuffix, TextToInteger(o.extDigits), start, increment);
  const std::string fixedExt = anyExtBox ? "." + o.extPrefix + o.extText + o.extSuffix : "";

  // Every row is written in one pass over the list: every keystroke of a
  // preview runs this over every row.
  for (int i = 0; i < n; ++i) {
    const std::string_view old = list.item(i).oldName();
    const size_t dot = ExtensionStart(old);
    std::string& out = list.newNameRef(i);
    out.clear();
    if (numbersName) {
      // A main name that starts with a dot keeps it.
      if (dot > 0 && old[0] == '.') out.push_back('.');
      name.AppendTo(out);
      name.Next(i);
    } else {
      out.append(old.substr(0, dot));
    }
    if (!setsExt) {
      out.append(old.substr(dot));
    } else if (numbersExt) {
      if (dot < old.size()) out.push_back('.');
      ext.AppendTo(out);
      ext.Next(i);
    } else {
      out.append(fixedExt);
    }
  }
}

}  // namespace velkaro
