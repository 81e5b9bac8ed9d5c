#pragma once
// velkaro-cli: each command lives in a file of its own and is listed in
// kCommands (main.cpp). Arguments arrive as UTF-8; output is UTF-8.
#include <string>
#include <vector>

namespace velkaro::cli {

// Exit codes shared by every command.
constexpr int kAllSucceeded = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

struct Command {
  const char* name;
  const char* synopsis;  // one line for --help
  int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

// Prints "velkaro-cli: message" to stderr and returns kUsageError.
int UsageError(const std::string& message);

}  // namespace velkaro::cli
