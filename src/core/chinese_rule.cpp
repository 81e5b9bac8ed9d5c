/*
 * Each row is converted from its old name, so whatever newName held before is replaced.
 */
#include "core/chinese_rule.h"

namespace velkaro {

void ApplyChineseRule(RenameList& list, int n, const ChineseRuleOptions& o) {
  for (int i = 0; i < n; ++i) {
    const std::string_view old = list.item(i).oldName();
    std::string& out = list.newNameRef(i);
    out = ConvertChinese(old, o.to, o.corrections.get());
  }
}

}  // namespace velkaro
