// velkaro-cli rename [rule options] [--journal FILE] PATH...: renames in list
// order, one line per item, then the totals on stderr; the journal makes it
// undoable.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunRenameCommand(const std::vector<std::string>& args) {
  int exitCode = 0;
  auto parsed = ParseListArgs("rename", args, {.rule = true, .journal = true, .paths = true}, exitCode);
  if (!parsed) return exitCode;
  const std::string journalPath = JournalPathOf(*parsed);
  Application app({.journalPath = journalPath, .use = ListUse::RunOnce});
  const bool allRead = BuildList(app, parsed->paths, parsed->recursive);

  const RenameOutcome outcome = app.Rename(parsed->rule);
  const RunResult& result = outcome.run;
  if (result.journalBusy) {
    std::cerr << "velkaro-cli: rename: " << *Gb18030ToUtf8(outcome.report.text) << " (" << journalPath << ")\n";
    return kSomeFailed;
  }
  if (!result.started) {
    std::cerr << "velkaro-cli: rename: cannot write the journal '" << journalPath << "'; nothing was renamed\n";
    return kSomeFailed;
  }
  const RenameList& list = app.list();
  const UndoJournal& journal = app.journal();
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
  rows.Summary(outcome.report.text);
  return allRead && result.successes == result.count ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
