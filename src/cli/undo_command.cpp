// velkaro-cli undo [--journal FILE]: reverses the last rename recorded in the
// journal, even one that was killed part-way.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "core/rename_commands.h"
#include "core/rename_run.h"
#include "platform/codepage.h"

namespace velkaro::cli {

int RunUndoCommand(const std::vector<std::string>& args) {
  int exitCode = 0;
  auto parsed = ParseListArgs("undo", args, {.journal = true}, exitCode);
  if (!parsed) return exitCode;
  const std::string path = parsed->journal.empty() ? DefaultJournalPath() : parsed->journal;
  // Held from before the journal is read: a run starting meanwhile would
  // replace the journal this undo is reversing.
  JournalLock lock(path);
  if (!lock.held()) {
    std::cerr << "velkaro-cli: undo: " << *Gb18030ToUtf8(JournalBusyText()) << " (" << path << ")\n";
    return kSomeFailed;
  }
  UndoJournal journal;
  switch (LoadJournal(path, journal)) {
    case JournalLoad::Ok:
      break;
    case JournalLoad::Missing:
      std::cerr << "velkaro-cli: undo: no journal '" << path << "': nothing to undo\n";
      return kSomeFailed;
    case JournalLoad::Damaged:
      std::cerr << "velkaro-cli: undo: the journal '" << path << "' is truncated or garbled; nothing was moved\n";
      return kSomeFailed;
    case JournalLoad::Unwritable:
      std::cerr << "velkaro-cli: undo: cannot write to the journal '" << path << "'; nothing was moved\n";
      return kSomeFailed;
  }
  if (WasUndone(journal)) {
    std::cerr << "velkaro-cli: undo: the last rename has already been undone; nothing was moved\n";
    return kSomeFailed;
  }
  RenameList none;
  UndoResult result = ReverseRun(none, journal);
  const std::string ok = *Gb18030ToUtf8(RunStatusText(RunStatus::Undone));
  const std::string failed = *Gb18030ToUtf8(RunStatusText(RunStatus::UndoFailed));
  RowWriter rows(parsed->format);
  for (size_t i = 0; i < journal.items.size(); ++i) {
    const uint32_t index = static_cast<uint32_t>(i);
    rows.Add({result.itemWasRenamed[i] ? journal.After(index) : journal.Before(index), journal.Before(index),
              journal.folders[journal.items[i].folder], result.itemSucceeded[i] ? "undone" : "failed",
              result.itemSucceeded[i] ? ok : failed, ""});
  }
  rows.Summary(UndoSummaryText(result.count, result.successes));
  return result.successes == result.count ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
