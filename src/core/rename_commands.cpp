#include "core/rename_commands.h"

#include "platform/codepage.h"

namespace velkaro {
namespace {

void ShowSummary(Dialogs& dialogs, const std::string& text, bool allSucceeded) {
  dialogs.Message(text, "Velkaro", allSucceeded ? MessageIcon::Information : MessageIcon::Exclamation,
                  MessageButtons::Ok);
}

}  // namespace

void ShowRenameSummary(Dialogs& dialogs, const RunResult& r) {
  ShowSummary(dialogs, RenameSummaryText(r.count, r.successes), r.successes == r.count);
}

void ShowUndoSummary(Dialogs& dialogs, const UndoResult& r) {
  ShowSummary(dialogs, UndoSummaryText(r.count, r.successes), r.successes == r.count);
}

RunResult RenameCommand(RenameList& list, const RuleChoice& rule, UndoJournal& journal, const RunOptions& options,
                        Dialogs& dialogs, const RunProgress& progress) {
  RunResult r = RunRename(list, rule, journal, options, progress);
  if (r.journalBusy) dialogs.Message(JournalBusyText(), "Velkaro", MessageIcon::Exclamation, MessageButtons::Ok);
  else if (r.started) ShowRenameSummary(dialogs, r);
  return r;
}

bool ConfirmUndo(Dialogs& dialogs) {
  return dialogs.Message(Gb("是否真的撤消上一次操作？"), Gb("询问："), MessageIcon::Information,
                         MessageButtons::YesNo) == MessageAnswer::Yes;
}

std::string JournalBusyText() { return Gb("另一个更名操作正在使用撤消记录，请等它结束后再试。本次没有改动任何文件。"); }

UndoOutcome UndoLastRun(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunProgress& progress) {
  UndoOutcome outcome;
  if (!ConfirmUndo(dialogs)) return outcome;
  outcome.confirmed = true;
  outcome.result = ReverseRun(list, journal, progress);
  return outcome;
}

UndoOutcome UndoCommand(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunProgress& progress) {
  UndoOutcome outcome = UndoLastRun(list, journal, dialogs, progress);
  if (outcome.confirmed) ShowUndoSummary(dialogs, outcome.result);
  return outcome;
}

}  // namespace velkaro
