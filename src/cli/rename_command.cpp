// velkaro-cli rename [rule options] [--journal FILE] PATH...: renames in list
// order, one line per item, then the totals; the journal makes it undoable.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "core/rename_run.h"
#include "platform/codepage.h"

namespace velkaro::cli {

// The summary box's text on a terminal: UTF-8, "\n" line ends.
std::string SummaryLines(const std::string& gb) {
  std::string utf8 = Gb18030ToUtf8(gb).value_or(gb);
  std::string out;
  for (char c : utf8)
    if (c != '\r') out += c;
  return out + '\n';
}

int RunRenameCommand(const std::vector<std::string>& args) {
  int exitCode = 0;
  auto parsed = ParseListArgs("rename", args, true, true, true, exitCode);
  if (!parsed) return exitCode;
  RenameList list;
  bool allRead = BuildList(list, parsed->paths, parsed->recursive);

  RunOptions options{parsed->journal.empty() ? DefaultJournalPath() : parsed->journal, true};
  UndoJournal journal;
  RunResult result = RunRename(list, parsed->rule, journal, options);
  if (!result.started) {
    std::cerr << "velkaro-cli: rename: cannot write the journal '" << options.journalPath
              << "'; nothing was renamed\n";
    return kSomeFailed;
  }
  std::string out;
  out.reserve(static_cast<size_t>(list.count()) * 48);
  const std::string ok = "\t" + *Gb18030ToUtf8(RunStatusText(RunStatus::Renamed)) + "\n";
  const std::string failed = "\t" + *Gb18030ToUtf8(RunStatusText(RunStatus::RenameFailed)) + "\n";
  for (int r = 0; r < list.count(); ++r) {
    const RenameItem& item = list.item(r);
    out += PrintedDiskName(journal.items[r].before);  // the journal keeps each row's name before the run
    out += '\t';
    out += PrintedText(item.newName);
    out += item.status == RunStatus::Renamed ? ok : failed;
  }
  out += SummaryLines(RenameSummaryText(result.count, result.successes));
  std::cout << out;
  return allRead && result.successes == result.count ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
