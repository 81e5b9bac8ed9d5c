#pragma once
// What the front ends share around a run and its undo: the feedback they
// give while files move, and the texts of the refusals.
#include <functional>
#include <string>

#include "core/rename_run.h"

namespace velkaro {

// What a front end shows while the files move: the progress squares, each
// row as it is done, and
// whatever it shows from before the first move to after the last (a wait
// cursor). Both calls come before any box; ends learns whether the work
// started at all (an undo that did not start is not begun either).
struct RunFeedback {
  RunProgress progress = {};
  std::function<void()> begins = {};
  std::function<void(bool started)> ends = {};
  RowFinished rowFinished = {};  // a run's rows as they get their outcomes (velkaro-cli prints them)
};

// Asked before an undo: "是否真的撤消上一次操作？" (in a box titled QuestionTitle()).
std::string UndoQuestionText();

// Said when another run holds the journal and this one moved nothing.
std::string JournalBusyText();
// Said when the journal file could not be written and the run moved nothing.
std::string JournalUnwritableText();
// Said when the journal's path holds something a run must not replace, and it moved nothing.
std::string JournalRefusedText(JournalPathProblem problem);

}  // namespace velkaro
