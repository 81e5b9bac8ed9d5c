#pragma once
// The toolbar's "开始命名" and "撤消": the run or the undo, and the boxes that
// ask before the undo and report the totals after either.
#include <functional>

#include "core/rename_run.h"
#include "platform/dialogs.h"

namespace velkaro {

// What a front end shows while the files move: the progress squares, and
// whatever it shows from before the first move to after the last (a wait
// cursor). Both calls come before any box; ends learns whether the work
// started at all (an undo that did not start is not begun either).
struct RunFeedback {
  RunProgress progress;
  std::function<void()> begins;
  std::function<void(bool started)> ends;
};

// RunRename, then the summary box; a run that could not start (its journal
// busy or not writable) says why instead and has changed nothing.
RunResult RenameCommand(RenameList& list, const RuleChoice& rule, UndoJournal& journal, const RunOptions& options,
                        Dialogs& dialogs, const RunFeedback& feedback = {});

struct UndoOutcome {
  bool confirmed = false;
  bool journalBusy = false;  // a run held the journal: nothing moved
  UndoResult result;
};

// Asks "是否真的撤消上一次操作？"; on Yes reverses the journal's run, holding
// the journal's lock as a run does, so that the two never interleave; then
// the summary box, or why nothing was moved.
UndoOutcome UndoCommand(RenameList& list, UndoJournal& journal, Dialogs& dialogs, const RunFeedback& feedback = {});

// Said when another run holds the journal and this one moved nothing.
std::string JournalBusyText();
// Said when the journal file could not be written and the run moved nothing.
std::string JournalUnwritableText();

}  // namespace velkaro
