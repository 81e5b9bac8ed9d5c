#include "core/pinyin_rule.h"

#include "platform/codepage.h"

namespace velkaro {

void ApplyPinyinRule(RenameList& list, int n, const PinyinRuleOptions& o) {
  // The converter speaks UTF-8; the separator is converted once, not per name.
  PinyinOptions utf8 = o.pinyin;
  utf8.separator = Gb18030ToUtf8(o.pinyin.separator).value_or(std::string());
  for (int i = 0; i < n; ++i) {
    const std::string_view old = list.item(i).oldName();
    list.newNameRef(i) = Pinyin(old, utf8);
  }
}

}  // namespace velkaro
