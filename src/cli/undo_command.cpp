// velkaro-cli undo [--journal FILE]: reverses the last rename recorded in the
// journal, even one that was killed part-way.
#include <iostream>

#include "cli/commands.h"
#include "cli/list_args.h"
#include "cli/row_output.h"
#include "platform/codepage.h"

namespace velkaro::cli {
namespace {

// Why nothing was moved, for a script's log.
std::string RefusalLine(UndoRefusal refusal, const std::string& path) {
  switch (refusal) {
    case UndoRefusal::None:
      break;
    case UndoRefusal::Busy:
      return *Gb18030ToUtf8(UndoRefusalText(refusal)) + " (" + path + ")";
    case UndoRefusal::NoJournal:
      return "no journal '" + path + "': nothing to undo";
    case UndoRefusal::Damaged:
      return "the journal '" + path + "' is truncated or garbled; nothing was moved";
    case UndoRefusal::Unwritable:
      return "cannot write to the journal '" + path + "'; nothing was moved";
    case UndoRefusal::AlreadyUndone:
      return "the last rename has already been undone; nothing was moved";
  }
  return {};
}

}  // namespace

int RunUndoCommand(const ParsedArgs& args) {
  int exitCode = 0;
  auto parsed = ListArgsOf(args, exitCode);
  if (!parsed) return exitCode;
  const std::string path = JournalPathOf(*parsed);
  Application app({.journalPath = path, .use = ListUse::RunOnce});
  const UndoOutcome outcome = app.Undo();
  if (outcome.refusal != UndoRefusal::None) {
    std::cerr << "velkaro-cli: undo: " << RefusalLine(outcome.refusal, path) << '\n';
    return kSomeFailed;
  }
  const UndoJournal& journal = app.journal();
  const UndoResult& result = outcome.result;
  const std::string ok = *Gb18030ToUtf8(RunStatusText(RunStatus::Undone));
  const std::string failed = *Gb18030ToUtf8(RunStatusText(RunStatus::UndoFailed));
  const std::string notRun = *Gb18030ToUtf8(Gb("未执行"));
  RowWriter rows(parsed->format);
  for (size_t i = 0; i < journal.items.size(); ++i) {
    const uint32_t index = static_cast<uint32_t>(i);
    const NameTrouble why = result.itemReason[i];
    const std::string reason =
        why == NameTrouble::None ? "" : Gb18030ToUtf8(NameTroubleText(why, result.itemSystemError[i])).value_or("");
    const std::string_view now = result.itemWasRenamed[i] ? journal.After(index) : journal.Before(index);
    // A failure is told on standard error too; a row the run never reached is not one.
    if (!result.itemSucceeded[i] && result.Counted(i)) std::cerr << "velkaro-cli: " << TsvName(now) << ": " << reason << '\n';
    const bool counted = result.Counted(i);
    rows.Add({now, journal.Before(index), journal.folders[journal.items[i].folder].bytes(),
              result.itemSucceeded[i] ? "undone" : counted ? "failed" : "skipped",
              result.itemSucceeded[i] ? ok : counted ? failed : notRun, reason,
              why == NameTrouble::None ? "" : NameTroubleCode(why, result.itemSystemError[i])});
  }
  rows.Summary(outcome.report.text);
  // Exit 0 when every file the run moved is back, whatever it never reached.
  return result.successes == result.count ? kAllSucceeded : kSomeFailed;
}

}  // namespace velkaro::cli
