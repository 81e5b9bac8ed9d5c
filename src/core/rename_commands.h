#pragma once
// The toolbar's "开始命名" and "撤消": the run or the undo, and the boxes that
// ask before the undo and report the totals after either.
#include "core/rename_run.h"
#include "platform/dialogs.h"

namespace velkaro {

// The summary boxes after a run and after a confirmed undo.
void ShowRenameSummary(Dialogs& dialogs, const RunResult& result);
void ShowUndoSummary(Dialogs& dialogs, const UndoResult& result);

// RunRename, then the summary box.
RunResult RenameCommand(RenameList& list, const RuleChoice& rule, UndoJournal& journal, const RunOptions& options,
                        Dialogs& dialogs, const RunProgress& progress = {});

struct UndoOutcome {
  bool confirmed = false;
  UndoResult result;
};

// Asks "是否真的撤消上一次操作？"; on Yes reverses the journal's run.
UndoOutcome UndoLastRun(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunProgress& progress = {});

// Asks "是否真的撤消上一次操作？"; true on Yes.
bool ConfirmUndo(Dialogs& dialogs);

// Said when another run holds the journal and this one moved nothing.
std::string JournalBusyText();

// UndoLastRun, then the summary box when the user confirmed.
UndoOutcome UndoCommand(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunProgress& progress = {});

}  // namespace velkaro
