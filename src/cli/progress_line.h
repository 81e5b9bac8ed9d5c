#pragma once
// The progress of a long run on a terminal: one line on standard error,
// redrawn in place, with the count and the rate; nothing when standard error
// is not a terminal, and nothing for a run done within a second.
#include <cstdint>
#include <string>

namespace velkaro::cli {

class ProgressLine {
 public:
  ProgressLine(int count, bool onTerminal);
  ~ProgressLine() { Clear(); }
  // One more item done; redraws the line at most ten times a second.
  void Done();
  // Takes the line away, before another message or at the end.
  void Clear();

 private:
  void Draw(int64_t now);

  bool enabled_;
  int count_;
  int done_ = 0;
  int64_t start_;
  int64_t lastDraw_ = 0;
  bool shown_ = false;
};

}  // namespace velkaro::cli
