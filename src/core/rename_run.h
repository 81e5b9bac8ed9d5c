#pragma once
// The rename run and its undo. The run is planned before the first move
// (chains and cycles ordered, see rename_plan.h), recorded in the journal, and
// never replaces a file; the undo reverses the moves that were made, by file
// identity, in reverse order.
#include <functional>
#include <string>
#include <vector>

#include "core/own_files.h"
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
  // The settings files, which, like the journal's own files, a run never renames.
  std::vector<std::string> settingsFiles = {};
};

// The files a run with these options leaves alone: its journal's and the settings files.
OwnFiles OwnFilesOf(const RunOptions& options);

struct RunResult {
  int count = 0;  // rows of the run: all but the program's own files, which it leaves alone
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
  // Items counted: all but those the run never reached (cut off before their
  // move) and the program's own files; successes + failures.
  int count = 0;
  int successes = 0;
  int notReached = 0;                // items the killed run never moved: nothing to put back, no failure
  std::vector<bool> itemSucceeded;   // per journal item
  std::vector<bool> itemWasRenamed;  // per journal item: the run had given it its new name
  // Per journal item: why it was not put back (None for one that was);
  // NotReached and OwnFile are not failures. SystemError keeps its errno.
  std::vector<NameTrouble> itemReason;
  std::vector<int> itemSystemError;
  bool Counted(size_t item) const {
    return itemReason[item] != NameTrouble::NotReached && itemReason[item] != NameTrouble::OwnFile;
  }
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
// notReached: items a killed run never moved, told apart from failures.
std::string UndoSummaryText(int count, int successes, int notReached = 0);

}  // namespace velkaro
