#pragma once
// velkaro-cli's commands and options, declared once. Two tables drive
// everything a user sees of the command line: the parser, `--help` (top
// level and per command), the manual page (`--print-man`) and the bash
// completion (`--print-bash-completion`, both run by the build), so none of
// them can leave an option out.
//
// To add an option: one row in OptionTable() (option_table.cpp): its name,
// a short name if any, the value it takes (none for a flag), the commands
// that accept it and one line of help. The command reads it from the
// ParsedArgs it is handed: args.Has("--x") for a flag, args.Last("--x") for
// a value. Nothing else needs to change.
//  - A rule option names its rule in .rule ("general", ...) and takes
//    .commands = kRuleCommands; the rule's build function (rule_options.cpp)
//    reads it by its name without the dashes. Options of different rules may
//    share a name (--scope of general and replace); other options may not
//    share a name within one command.
//  - An option shared by several commands is one row whose .commands joins
//    them (Cmd::Preview | Cmd::Rename); where the help must differ per
//    command, give a row per command set instead.
//  - .choices lists the words a value may be (checked by the parser, offered
//    by the completion); .kind = Value::File completes file names.
//  - The build runs `velkaro-cli --print-man`, which checks the table first
//    (TableProblems) and stops the build on a clash: two rows of one name for
//    one command, one short letter for two options, a rule option of no rule.
// For example, a code page taken by four commands is one row:
//   {.name = "--from", .value = "CODEPAGE", .kind = Value::Text, .choices = "auto gbk big5 latin1",
//    .commands = Cmd::Tags | Cmd::Preview | Cmd::Rename | Cmd::TagsFromNames,
//    .help = "the code page of text that is not UTF-8 (auto)"},
// A rule that needs the same value reads it from its build function's texts
// ("from"): a rule's build sees the command's own options as well, so no
// second row of that name (which would clash) is needed.
// To add a command: a bit in Cmd, a row in CommandTable() (command_table.cpp)
// and its Run function; then add the bit to the rows of the options it takes.
//
// Arguments arrive as UTF-8; output is UTF-8. Rows on standard output,
// everything else on standard error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro::cli {

// Exit codes shared by every command.
constexpr int kAllSucceeded = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

// The commands as bits, so that an option row names every command taking it.
enum class Cmd : uint32_t {
  None = 0,
  Top = 1u << 0,  // velkaro-cli itself, before a command: --help, --version
  Tags = 1u << 1,
  TagWrite = 1u << 2,
  TagRemove = 1u << 3,
  TagsFromNames = 1u << 4,
  Preview = 1u << 5,
  Rename = 1u << 6,
  Undo = 1u << 7,
  TagConvert = 1u << 8,
  TagPinyinSort = 1u << 9,
};
constexpr Cmd operator|(Cmd a, Cmd b) { return static_cast<Cmd>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b)); }
constexpr bool Includes(Cmd set, Cmd one) { return (static_cast<uint32_t>(set) & static_cast<uint32_t>(one)) != 0; }

// The commands that take the rule options.
constexpr Cmd kRuleCommands = Cmd::Preview | Cmd::Rename;
// Every command (not velkaro-cli itself).
constexpr Cmd kAllCommands = Cmd::Tags | Cmd::TagWrite | Cmd::TagRemove | Cmd::TagsFromNames | Cmd::Preview |
                             Cmd::Rename | Cmd::Undo | Cmd::TagConvert | Cmd::TagPinyinSort;

// What an option's value is, for the parser and the completion.
enum class Value {
  None,  // a flag
  Text,  // any text; nothing to complete
  File,  // a file name; the completion offers files
};

struct OptionSpec {
  std::string name = {};         // "--journal"
  char shortName = 0;       // 'n' for -n; 0 for none
  std::string value = {};        // how the help names the value: "FILE", "T"; "" for a flag
  Value kind = Value::None;
  std::string choices = {};      // the words the value may be, space-separated; "" for any
  Cmd commands = Cmd::None;
  std::string rule = {};         // a rule option: its rule; "" for --rule itself and the others
  std::string help = {};         // English; "\n" starts another line
  bool hidden = false;      // left out of the help, the manual page and the completion
  bool isRuleChoice = false;  // --rule itself

  bool IsRuleOption() const { return !rule.empty() || isRuleChoice; }
};

struct ParsedArgs;

struct CommandSpec {
  Cmd id;
  std::string name;
  // The operands as the help shows them: "PATH..." (one or more), "FILE"
  // (exactly one), "" (none). The parser holds the command to that count.
  std::string operands;
  std::string summary;  // one line
  std::string notes;    // more for its --help and the manual page; "" for none
  int (*run)(const ParsedArgs& args);
};

const std::vector<OptionSpec>& OptionTable();
const std::vector<CommandSpec>& CommandTable();
const CommandSpec* CommandNamed(std::string_view name);
// What is wrong with the tables (two rows of one command with one name, a
// rule option of no rule, ...); the build's --print-man refuses to run on them.
std::vector<std::string> TableProblems();
// The rows command accepts, in table order.
std::vector<const OptionSpec*> OptionsOf(Cmd command);

// Prints "velkaro-cli: COMMAND: message" to stderr in the language of the
// rows (Chinese), with where the help is, and returns kUsageError. command
// may be "" for velkaro-cli itself.
int UsageError(std::string_view command, const std::string& message);
// “--name”, as usage errors quote an option or a value.
std::string Quoted(std::string_view text);

}  // namespace velkaro::cli
