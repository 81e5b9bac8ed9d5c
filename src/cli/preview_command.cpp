// velkaro-cli preview [rule options] PATH...: old name, tab, new name per item.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "core/name_trouble.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunPreviewCommand(const std::vector<std::string>& args) {
  int exitCode = 0;
  auto parsed = ParseListArgs("preview", args, {.rule = true, .paths = true}, exitCode);
  if (!parsed) return exitCode;
  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, parsed->paths, parsed->recursive);
  app.ComputeNewNames(parsed->rule);
  const RenameList& list = app.list();
  bool trouble = false;
  RowWriter rows(parsed->format);
  std::string newDisk;
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    const bool bad = item.trouble != NameTrouble::None;
    const std::string reason = bad ? Gb18030ToUtf8(NameTroubleText(item.trouble, item.systemError)).value_or("") : "";
    NewNameOnDisk(item.newName, newDisk);
    rows.Add({item.diskName, newDisk, list.folders()[item.folder].disk.view(), bad ? "trouble" : "ok", "", reason});
    if (bad) {
      trouble = true;
      std::cerr << "velkaro-cli: " << TsvName(item.diskName) << ": " << reason << '\n';
    }
  }
  rows.Flush();
  return allRead && !trouble ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
