#include "cli/progress_line.h"

#include <unistd.h>

#include <chrono>

namespace velkaro::cli {
namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr int64_t kQuiet = 1'000'000'000;     // a run done sooner shows no line
constexpr int64_t kRedraw = 100'000'000;      // between two drawings

void WriteAll(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;  // a closed terminal is no reason to stop the run
    done += static_cast<size_t>(n);
  }
}

}  // namespace

ProgressLine::ProgressLine(int count, bool onTerminal) : enabled_(onTerminal && count > 0), count_(count) {
  start_ = enabled_ ? NowNs() : 0;
}

void ProgressLine::Done() {
  ++done_;
  if (!enabled_) return;
  const int64_t now = NowNs();  // tens of nanoseconds beside a move's microseconds
  if (now - start_ >= kQuiet && now - lastDraw_ >= kRedraw) Draw(now);
}

void ProgressLine::Draw(int64_t now) {
  lastDraw_ = now;
  shown_ = true;
  const double seconds = static_cast<double>(now - start_) / 1e9;
  const long rate = static_cast<long>(done_ / seconds);
  // "\r" starts the line again; "\033[K" wipes what a longer line left.
  WriteAll("\r已完成 " + std::to_string(done_) + " / " + std::to_string(count_) + " 个文件，每秒 " +
           std::to_string(rate) + " 个\033[K");
}

void ProgressLine::Clear() {
  if (!shown_) return;
  shown_ = false;
  WriteAll("\r\033[K");
}

}  // namespace velkaro::cli
