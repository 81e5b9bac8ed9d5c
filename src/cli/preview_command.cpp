// velkaro-cli preview [rule options] PATH...: old name, tab, new name per item.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "core/name_trouble.h"

namespace velkaro::cli {

int RunPreviewCommand(const std::vector<std::string>& args) {
  int exitCode = 0;
  auto parsed = ParseListArgs("preview", args, true, false, true, exitCode);
  if (!parsed) return exitCode;
  RenameList list;
  bool allRead = BuildList(list, parsed->paths, parsed->recursive);
  ApplyCurrentRule(list, list.count(), parsed->rule);
  MarkNameTrouble(list, list.count());
  bool trouble = false;
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    std::cout << PrintedDiskName(item.diskName) << '\t' << PrintedText(item.newName) << '\n';
    if (item.trouble != NameTrouble::None) {
      trouble = true;
      std::cerr << "velkaro-cli: " << PrintedDiskName(item.diskName) << ": "
                << PrintedText(NameTroubleText(item.trouble)) << '\n';
    }
  }
  return allRead && !trouble ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
