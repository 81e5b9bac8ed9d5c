#pragma once
// What the kill tests share: velkaro-cli timed undisturbed, then started
// again and again and killed (SIGKILL) at a random moment within that time,
// and the loop sizes the environment can raise for a longer run.
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli_process.h"

namespace velkaro::test {

// The positive whole number in the environment variable name, else fallback.
inline int FromEnvironment(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

struct TimedRun {
  int exitCode = -1;
  std::chrono::microseconds took{};
};

// velkaro-cli with args, undisturbed: its exit code and how long it took.
inline TimedRun RunTimed(const std::vector<std::string>& args) {
  const auto start = std::chrono::steady_clock::now();
  TimedRun run;
  run.exitCode = WaitExit(StartCli(args));
  run.took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  return run;
}

// Kills each run at a moment drawn evenly from [0, span]; one seed gives the
// same moments every time, so a failure can be repeated.
class RandomKiller {
 public:
  RandomKiller(uint32_t seed, std::chrono::microseconds span) : random_(seed), span_(span) {}

  std::chrono::microseconds span() const { return span_; }

  // Starts velkaro-cli with args, kills it after the next random wait and
  // waits for it to end; false when it could not be started.
  bool StartAndKill(const std::vector<std::string>& args) {
    const pid_t pid = StartCli(args);
    if (pid <= 0) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, span_.count())(random_)));
    ::kill(pid, SIGKILL);
    WaitExit(pid);
    return true;
  }

 private:
  std::mt19937 random_;
  std::chrono::microseconds span_;
};

}  // namespace velkaro::test
