#pragma once
// Arguments parsed by the option table (commands.h): every option the command
// accepts, in the order given, and its operands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace velkaro::cli {

struct GivenOption {
  const OptionSpec* spec;  // the first row of that name the command accepts
  std::string value;       // "" for a flag
};

struct ParsedArgs {
  const CommandSpec* command = nullptr;
  std::vector<GivenOption> given;
  std::vector<std::string> operands;

  bool Has(std::string_view name) const;
  // The value of the last one given, or nullptr.
  const std::string* Last(std::string_view name) const;
};

// Parses "[options] [--] OPERANDS" for command: "--name VALUE", "--name=VALUE",
// "-x VALUE", options and operands in any order; "-" is an operand. "-h" or
// "--help" prints the command's help. Returns nullopt with exitCode set after
// a usage error or the help.
std::optional<ParsedArgs> ParseArgs(const CommandSpec& command, const std::vector<std::string>& args,
                                    int& exitCode);

// "选项“--scope”只能是 name、ext 或 all，不能是“x”".
std::string ChoiceError(const OptionSpec& option, const std::string& value);

// The help of velkaro-cli and of one command (help_text.cpp).
std::string TopHelp();
std::string CommandHelp(const CommandSpec& command);
// The usage line of a command: "rename [-n] ... [--] PATH...".
std::string Synopsis(const CommandSpec& command, bool wrap = true);
// The manual page (roff) and the bash completion (man_page.cpp, bash_completion.cpp).
std::string ManPage(const std::string& date);
std::string BashCompletion();

}  // namespace velkaro::cli
