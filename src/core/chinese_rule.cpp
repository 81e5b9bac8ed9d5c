#include "core/chinese_rule.h"

#include "platform/run_directory.h"

namespace velkaro {

std::shared_ptr<const ChineseCorrections> SettingsChineseCorrections(std::vector<std::string>* problems) {
  return ReadChineseCorrections(JoinPath(SettingsDirectory(), kChineseCorrectionsFile), problems);
}

void ApplyChineseRule(RenameList& list, int n, const ChineseRuleOptions& o) {
  for (int i = 0; i < n; ++i) {
    const std::string_view old = list.item(i).oldName();
    std::string& out = list.newNameRef(i);
    out = ConvertChinese(old, o.to, o.corrections.get());
  }
}

}  // namespace velkaro
