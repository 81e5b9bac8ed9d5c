#include "core/rename_commands.h"

#include "platform/codepage.h"

namespace velkaro {
namespace {

void ShowSummary(Dialogs& dialogs, const std::string& text, bool allSucceeded) {
  dialogs.Message(text, "Velkaro", allSucceeded ? MessageIcon::Information : MessageIcon::Exclamation,
                  MessageButtons::Ok);
}

void ShowRefusal(Dialogs& dialogs, const std::string& text) {
  dialogs.Message(text, "Velkaro", MessageIcon::Exclamation, MessageButtons::Ok);
}

void Begin(const RunFeedback& feedback) {
  if (feedback.begins) feedback.begins();
}

void End(const RunFeedback& feedback, bool started) {
  if (feedback.ends) feedback.ends(started);
}

void ShowRenameSummary(Dialogs& dialogs, const RunResult& r) {
  ShowSummary(dialogs, RenameSummaryText(r.count, r.successes), r.successes == r.count);
}

void ShowUndoSummary(Dialogs& dialogs, const UndoResult& r) {
  ShowSummary(dialogs, UndoSummaryText(r.count, r.successes), r.successes == r.count);
}

bool ConfirmUndo(Dialogs& dialogs) {
  return dialogs.Message(Gb("是否真的撤消上一次操作？"), Gb("询问："), MessageIcon::Information,
                         MessageButtons::YesNo) == MessageAnswer::Yes;
}

UndoOutcome UndoLastRun(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunFeedback& feedback) {
  UndoOutcome outcome;
  if (!ConfirmUndo(dialogs)) return outcome;
  outcome.confirmed = true;
  JournalLock lock(journal.path());
  if (!lock.held()) {
    outcome.journalBusy = true;
    return outcome;
  }
  Begin(feedback);
  outcome.result = ReverseRun(list, journal, feedback.progress);
  End(feedback, true);
  return outcome;
}

}  // namespace

RunResult RenameCommand(RenameList& list, const RuleChoice& rule, UndoJournal& journal, const RunOptions& options,
                        Dialogs& dialogs, const RunFeedback& feedback) {
  Begin(feedback);
  const RunResult r = RunRename(list, rule, journal, options, feedback.progress);
  End(feedback, r.started);
  if (r.journalBusy)
    ShowRefusal(dialogs, JournalBusyText());
  else if (!r.started)
    ShowRefusal(dialogs, JournalUnwritableText());
  else
    ShowRenameSummary(dialogs, r);
  return r;
}

std::string JournalBusyText() { return Gb("另一个更名操作正在使用撤消记录，请等它结束后再试。本次没有改动任何文件。"); }

std::string JournalUnwritableText() { return Gb("无法写入撤消记录，本次没有改动任何文件。"); }

UndoOutcome UndoCommand(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunFeedback& feedback) {
  UndoOutcome outcome = UndoLastRun(list, journal, dialogs, feedback);
  if (outcome.journalBusy)
    ShowRefusal(dialogs, JournalBusyText());
  else if (outcome.confirmed)
    ShowUndoSummary(dialogs, outcome.result);
  return outcome;
}

}  // namespace velkaro
