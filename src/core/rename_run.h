#pragma once
// The rename run and its undo. The run is planned before the first move
// (chains and cycles ordered, see rename_plan.h), recorded in the journal, and
// never replaces a file; the undo reverses the moves that were made, by file
// identity, in reverse order.
#include <functional>
#include <string>

#include "core/rename_list.h"
#include "core/rule_choice.h"
#include "core/undo_journal.h"

namespace velkaro {

// Told when the progress bar grows: items finished so far, and all items.
using RunProgress = std::function<void(int done, int count)>;
// Told as each row of a run gets its outcome (status, name and trouble set),
// in the order the moves are made: a front end can show the row at once.
using RowFinished = std::function<void(int row)>;

struct RunOptions {
  std::string journalPath;          // "" keeps the journal in memory only
  bool requireJournalFile = false;  // refuse to move anything when it cannot be written
  // The list is read after the run for its rows' outcomes alone (velkaro-cli):
  // the journal takes its files' identities over instead of a copy.
  bool listEndsWithRun = false;
};

struct RunResult {
  int count = 0;
  int successes = 0;
  bool journalSaved = false;
  bool started = true;       // false: the required journal file could not be written, or is busy; nothing moved
  bool journalBusy = false;  // another run holds the journal
  JournalPathProblem journalRefused = JournalPathProblem::None;  // the journal's path holds something else
};

// Computes every item's new name with the rule, then renames them all.
RunResult RunRename(RenameList& list, const RuleChoice& rule, UndoJournal& journal, const RunOptions& options,
                    const RunProgress& progress = {}, const RowFinished& rowFinished = {});

// Renames every item to the newName it holds (already computed).
RunResult RenameItems(RenameList& list, UndoJournal& journal, const RunOptions& options,
                      const RunProgress& progress = {}, const RowFinished& rowFinished = {});

struct UndoResult {
  int count = 0;
  int successes = 0;
  std::vector<bool> itemSucceeded;   // per journal item
  std::vector<bool> itemWasRenamed;  // per journal item: the run had given it its new name
};

// Reverses the moves of the journal's run. Rows of the list that hold a file
// of the run (matched by folder and name) get their mark and name back.
UndoResult ReverseRun(RenameList& list, UndoJournal& journal, const RunProgress& progress = {});

// True when every move of the journal's run has already been reversed.
bool WasUndone(const UndoJournal& journal);

// Squares shown after `done` of `count` items: one more per twentieth.
int ProgressSquareCount(int done, int count);
// That many "■" (GB18030).
std::string ProgressText(int done, int count);

// The texts of the summary boxes (GB18030).
std::string RenameSummaryText(int count, int successes);
std::string UndoSummaryText(int count, int successes);

}  // namespace velkaro
