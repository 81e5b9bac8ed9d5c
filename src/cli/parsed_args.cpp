/*
 * Parses one command's argument words against the option rows that command accepts. ParseArgs
 * walks the words once, sending each to an option row found by Accepted or to the operand list,
 * and checks the operand count with OperandsFit only after the walk. Option values with choices
 * are matched against space-separated word lists through Words and IsOneOf, and ChoiceError builds
 * the message for a value that is not one of them. ParsedArgs keeps options in the order given, so
 * Has scans forward and Last scans backward.
 */
#include "cli/parsed_args.h"

#include <iostream>

namespace velkaro::cli {
namespace {

// The row of that long name (with its dashes) or short letter the command accepts.
const OptionSpec* Accepted(const std::vector<const OptionSpec*>& rows, std::string_view name, char shortName) {
  // A non-zero shortName matches by letter; otherwise the match is on the full name with its
  // dashes. The first matching row wins.
  for (const OptionSpec* o : rows)
    if (shortName ? o->shortName == shortName : o->name == name) return o;
  return nullptr;
}

std::vector<std::string> Words(const std::string& list) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < list.size()) {
    // When no space is left, find gives npos and min clamps it to the end, so the last word is
    // still taken; doubled spaces give empty spans, which are skipped, e.g. "a  b" gives "a" and
    // "b".
    size_t end = std::min(list.find(' ', start), list.size());
    if (end > start) words.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

bool IsOneOf(const std::string& choices, const std::string& word) {
  for (const std::string& w : Words(choices))
    if (w == word) return true;
  return false;
}

// Holds the operands to the count the command's row names.
bool OperandsFit(const CommandSpec& command, const std::vector<std::string>& operands) {
  const std::string& wanted = command.operands;
  if (wanted.empty()) {
    if (operands.empty()) return true;
    UsageError(command.name, "不接受文件或目录参数（PATH），却给出了" + Quoted(operands[0]));
    return false;
  }
  // A trailing "..." means one or more operands: "PATH..." gives many and what "PATH", while
  // "PATH" allows exactly one.
  const bool many = wanted.size() > 3 && wanted.compare(wanted.size() - 3, 3, "...") == 0;
  const std::string what = many ? wanted.substr(0, wanted.size() - 3) : wanted;
  if (operands.empty()) {
    UsageError(command.name, "没有给出 " + what);
    return false;
  }
  if (!many && operands.size() > 1) {
    UsageError(command.name, "只能给一个 " + what + "，却给出了 " + std::to_string(operands.size()) + " 个");
    return false;
  }
  return true;
}

}  // namespace

std::string ChoiceError(const OptionSpec& option, const std::string& value) {
  const std::vector<std::string> words = Words(option.choices);
  std::string list;
  for (size_t i = 0; i < words.size(); ++i)
    list += (i == 0 ? "" : i + 1 == words.size() ? " 或 " : "、") + words[i];
  return "选项" + Quoted(option.name) + "只能是 " + list + "，不能是" + Quoted(value);
}

bool ParsedArgs::Has(std::string_view name) const {
  for (const GivenOption& g : given)
    if (g.spec->name == name) return true;
  return false;
}

const std::string* ParsedArgs::Last(std::string_view name) const {
  // Walks backward so that the latest value wins: "--rule a --rule b" gives "b".
  for (auto g = given.rbegin(); g != given.rend(); ++g)
    if (g->spec->name == name) return &g->value;
  return nullptr;
}

std::optional<ParsedArgs> ParseArgs(const CommandSpec& command, const std::vector<std::string>& args,
                                    int& exitCode) {
  // Set first, so every nullopt return except the help one reports a usage error.
  exitCode = kUsageError;
  const std::vector<const OptionSpec*> rows = OptionsOf(command.id);
  ParsedArgs out;
  out.command = &command;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" and every word after "--" are operands, and operands may come between options.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      out.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    const bool isLong = a[1] == '-';
    // Only long options split at '='; name keeps its dashes, and with no '=' it is the whole word.
    const size_t eq = isLong ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    // A short option longer than two characters, such as "-ab" or "-xVALUE", finds no row and is
    // reported as unknown.
    const OptionSpec* row = isLong ? Accepted(rows, name, 0) : a.size() == 2 ? Accepted(rows, "", a[1]) : nullptr;
    if (!row || row->hidden) {
      UsageError(command.name, "未知选项" + Quoted(name));
      return std::nullopt;
    }
    if (row->name == "--help") {
      std::cout << CommandHelp(command);
      exitCode = kAllSucceeded;
      return std::nullopt;
    }
    GivenOption given{row, ""};
    if (row->kind == Value::None) {
      if (eq != std::string::npos) {
        UsageError(command.name, "选项" + Quoted(row->name) + "不带值");
        return std::nullopt;
      }
    } else if (eq != std::string::npos) {
      given.value = a.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next word is taken as the value even when it starts with '-'.
      given.value = args[++i];
    } else {
      UsageError(command.name, "选项" + Quoted(row->name) + "需要一个值");
      return std::nullopt;
    }
    // A rule option's words are checked once its rule is known.
    if (!row->choices.empty() && row->rule.empty() && !IsOneOf(row->choices, given.value)) {
      UsageError(command.name, ChoiceError(*row, given.value));
      return std::nullopt;
    }
    out.given.push_back(std::move(given));
  }
  if (!OperandsFit(command, out.operands)) return std::nullopt;
  return out;
}

}  // namespace velkaro::cli
