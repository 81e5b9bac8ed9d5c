// velkaro-cli rename [rule options] [--journal FILE] PATH...: renames in list
// order, one line per item, then the totals on stderr; the journal makes it
// undoable.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "core/rename_commands.h"
#include "core/rename_run.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunRenameCommand(const std::vector<std::string>& args) {
  int exitCode = 0;
  auto parsed = ParseListArgs("rename", args, {.rule = true, .journal = true, .paths = true}, exitCode);
  if (!parsed) return exitCode;
  RenameList list;
  list.IdentifyByListedInodes();  // the run follows at once
  bool allRead = BuildList(list, parsed->paths, parsed->recursive);

  RunOptions options{parsed->journal.empty() ? DefaultJournalPath() : parsed->journal, true, true};
  UndoJournal journal;
  RunResult result = RunRename(list, parsed->rule, journal, options);
  if (result.journalBusy) {
    std::cerr << "velkaro-cli: rename: " << *Gb18030ToUtf8(JournalBusyText()) << " (" << options.journalPath << ")\n";
    return kSomeFailed;
  }
  if (!result.started) {
    std::cerr << "velkaro-cli: rename: cannot write the journal '" << options.journalPath << "'; nothing was renamed\n";
    return kSomeFailed;
  }
  const std::string ok = *Gb18030ToUtf8(RunStatusText(RunStatus::Renamed));
  const std::string failed = *Gb18030ToUtf8(RunStatusText(RunStatus::RenameFailed));
  RowWriter rows(parsed->format);
  std::string newDisk;
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    const bool renamed = item.status == RunStatus::Renamed;
    const std::string reason = !renamed && item.trouble != NameTrouble::None
                                   ? Gb18030ToUtf8(NameTroubleText(item.trouble, item.systemError)).value_or("")
                                   : "";
    if (!reason.empty()) std::cerr << "velkaro-cli: " << TsvName(journal.Before(r)) << ": " << reason << '\n';
    NewNameOnDisk(item.newName, newDisk);
    // The journal keeps each row's name before the run.
    rows.Add({journal.Before(r), newDisk, list.folders()[item.folder].disk.view(), renamed ? "renamed" : "failed",
              renamed ? ok : failed, reason});
  }
  rows.Summary(RenameSummaryText(result.count, result.successes));
  return allRead && result.successes == result.count ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
