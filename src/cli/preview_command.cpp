// velkaro-cli preview [rule options] PATH...: old name, tab, new name per item.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "core/name_trouble.h"
#include "platform/codepage.h"

namespace velkaro::cli {

// Reads the list once and computes every new name. It then writes one row per item, and each item
// with trouble also gets a line on stderr. The result is kSomeFailed when a path could not be read
// or any item has trouble.
int PrintPreview(const ListArgs& args) {
  Application app({.use = ListUse::ReadOnce});
  const bool allRead = BuildList(app, args.paths, args.recursive);
  app.ComputeNewNames(args.rule);
  const RenameList& list = app.list();
  bool trouble = false;
  RowWriter rows(args.format, args.recursive);
  std::string newDisk;
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    const bool bad = item.trouble != NameTrouble::None;
    // A reason that fails to convert from GB18030 to UTF-8 becomes empty.
    const std::string reason = bad ? Gb18030ToUtf8(NameTroubleText(item.trouble, item.systemError)).value_or("") : "";
    // newDisk's buffer is reused from row to row.
    NewNameOnDisk(item.newName, newDisk);
    rows.Add({item.diskName, newDisk, list.folders()[item.folder].disk.view(), bad ? "trouble" : "ok", "", reason,
              NameTroubleCode(item.trouble, item.systemError)});
    if (bad) {
      trouble = true;
      std::cerr << "velkaro-cli: " << TsvName(item.diskName) << ": " << reason << '\n';
    }
  }
  rows.Flush();
  return allRead && !trouble ? kAllSucceeded : kSomeFailed;
}

int RunPreviewCommand(const ParsedArgs& parsed) {
  int exitCode = 0;
  auto args = ListArgsOf(parsed, exitCode);
  // When ListArgsOf fails, the exit code it set is returned.
  return args ? PrintPreview(*args) : exitCode;
}

}  // namespace velkaro::cli
