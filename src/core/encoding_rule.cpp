#include "core/encoding_rule.h"

#include "platform/codepage.h"
#include "platform/disk_name_text.h"

namespace velkaro {

std::vector<CodePage> EncodingRuleCodePages() {
  std::vector<CodePage> pages;
  for (CodePage page : AllCodePages())
    if (page != CodePage::Utf8) pages.push_back(page);
  return pages;
}

void ApplyEncodingRule(RenameList& list, int n, const EncodingRuleOptions& o) {
  for (int i = 0; i < n; ++i) {
    const RenameItem& item = list.item(i);
    std::string& out = list.newNameRef(i);
    if (item.trouble == NameTrouble::NoReading) list.ClearTrouble(i);
    // Only a legacy name's text holds legacy bytes; a UTF-8 name stays.
    if (!HoldsLegacyBytes(item.oldName())) {
      out.assign(item.oldName());
      continue;
    }
    const std::string_view disk = item.diskName.view();
    if (std::optional<std::string> utf8 = ConvertNameToUtf8(disk, o.from)) {
      out = Utf8ToGb18030(*utf8).value_or(std::string());
    } else if (Utf8ToGb18030(disk)) {
      out.assign(item.oldName());  // UTF-8 that only looks like legacy bytes
    } else {
      out.clear();
      list.SetTrouble(i, NameTrouble::NoReading);
    }
  }
}

}  // namespace velkaro
