// --help of velkaro-cli and of each command, made from the option table.
#include <algorithm>

#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/rule_options.h"

namespace velkaro::cli {
namespace {

// Column where every option's help text begins; a label too long to leave two spaces before it
// sends the help to the next line, indented to this column.
constexpr size_t kHelpColumn = 29;  // where an option's help starts
constexpr size_t kWidth = 100;      // a synopsis wraps before this

// "name|ext|all" for a value with choices, else the value's own name.
std::string ShownValue(const OptionSpec& o) {
  // Choices win over the value's name: choices "name ext all" show as "name|ext|all", so the
  // reader sees the allowed words instead of "WHAT".
  if (o.choices.empty()) return o.value;
  std::string shown = o.choices;
  std::replace(shown.begin(), shown.end(), ' ', '|');
  return shown;
}

// "-n, --dry-run" or "    --journal FILE".
std::string OptionLabel(const OptionSpec& o) {
  // Four spaces stand in for the four characters of "-n, ", so long names line up whether or not
  // the option has a short one.
  std::string label = o.shortName ? std::string("-") + o.shortName + ", " : "    ";
  label += o.name;
  if (o.kind != Value::None) label += " " + ShownValue(o);
  return label;
}

// One option with its help, the help's lines under each other.
std::string OptionLines(const OptionSpec& o, const std::string& indent) {
  std::string label = indent + OptionLabel(o);
  std::string out = label;
  // At least two spaces come before the help: with indent "  ", "    --journal FILE" makes a
  // 20-character label, 20 + 2 fits in 29 and gets 9 spaces of padding; a label of 28 characters
  // or more moves the help below it.
  if (label.size() + 2 > kHelpColumn)
    out += "\n" + std::string(kHelpColumn, ' ');
  else
    out += std::string(kHelpColumn - label.size(), ' ');
  // Each newline of the help restarts at the help column, so multi-line help stays aligned under
  // its first line.
  for (char c : o.help) out += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
  return out + "\n";
}

// --help is left out of the lists since every command takes it; hidden rows never show.
bool Shown(const OptionSpec& o) { return !o.hidden && o.name != "--help"; }

bool TakesRules(Cmd command) { return Includes(kRuleCommands, command); }

// "[-n|--dry-run]", "[--journal FILE]".
std::string SynopsisItem(const OptionSpec& o) {
  std::string item = "[";
  if (o.shortName) item += std::string("-") + o.shortName + "|";
  item += o.name;
  if (o.kind != Value::None) item += " " + ShownValue(o);
  return item + "]";
}

// The indent goes before the first line and after every newline except a trailing one, and one
// newline always ends the result.
std::string Indented(const std::string& text, const std::string& indent) {
  std::string out = indent;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\n' && i + 1 < text.size()) out += indent;
  }
  return out + "\n";
}

// --rule itself comes first, then each rule from RuleList with its options in table order; a name
// shared by two rules, such as --scope, is listed under each.
std::string RuleOptionsHelp() {
  std::string out = "Rule options (texts as the rule page's boxes hold them; '' is an emptied box):\n";
  for (const OptionSpec& o : OptionTable())
    if (o.isRuleChoice && Shown(o)) out += OptionLines(o, "  ");
  for (const RuleInfo& rule : RuleList()) {
    out += std::string("  --rule ") + rule.name + ": " + rule.title + "\n";
    for (const OptionSpec& o : OptionTable())
      if (o.rule == rule.name && Shown(o)) out += OptionLines(o, "    ");
  }
  return out;
}

constexpr const char* kExitStatus =
    "Exit status: 0 when everything succeeded, 1 when some item failed (or a preview found a name\n"
    "that would fail), 2 for a usage error.\n";

}  // namespace

// Rule options collapse into one "[rule options]" item for the commands that take them; an item
// whose text is already present is not added twice.
std::string Synopsis(const CommandSpec& command, bool wrap) {
  std::vector<std::string> items;
  for (const OptionSpec* o : OptionsOf(command.id))
    if (Shown(*o) && !o->IsRuleOption() &&
        std::none_of(items.begin(), items.end(), [&](const std::string& i) { return i == SynopsisItem(*o); }))
      items.push_back(SynopsisItem(*o));
  if (TakesRules(command.id)) items.push_back("[rule options]");
  if (!command.operands.empty()) {
    items.push_back("[--]");
    items.push_back(command.operands);
  }
  // Wrapped before the line would pass the width, continued under an indent.
  const std::string indent(10, ' ');
  std::string out = command.name;
  size_t lineStart = 0;
  for (const std::string& item : items) {
    // The length is counted from lineStart, which falls before the 10-space indent, so
    // continuation lines include it; a 95-character line plus " [--json]" (9 more) reaches 104,
    // past 100, and wraps.
    if (wrap && out.size() - lineStart + 1 + item.size() > kWidth) {
      out += "\n";
      lineStart = out.size();
      out += indent + item;
    } else {
      out += " " + item;
    }
  }
  return out;
}

std::string TopHelp() {
  std::string out =
      "Usage: velkaro-cli COMMAND [OPTIONS] [--] ARGS...\n"
      "       velkaro-cli COMMAND --help     the options of one command, each explained\n";
  std::string top;
  // Each shown top-level row adds "-X|--name", joined by " | ", giving one usage line for
  // velkaro-cli's own options.
  for (const OptionSpec* o : OptionsOf(Cmd::Top))
    if (!o->hidden) top += std::string(top.empty() ? "" : " | ") + "-" + o->shortName + "|" + o->name;
  out += "       velkaro-cli " + top + "\n\nCommands:\n";
  for (const CommandSpec& c : CommandTable())
    out += Indented(Synopsis(c), "  ") + "      " + c.summary + "\n";
  out += "\n" + RuleOptionsHelp() + "\n" + kExitStatus;
  return out;
}

std::string CommandHelp(const CommandSpec& command) {
  std::string out = "Usage: velkaro-cli " + Synopsis(command) + "\n" + command.summary + ".\n\nOptions:\n";
  for (const OptionSpec* o : OptionsOf(command.id))
    if (!o->hidden && !o->IsRuleOption()) out += OptionLines(*o, "  ");
  if (TakesRules(command.id)) out += "\n" + RuleOptionsHelp();
  if (!command.notes.empty()) out += "\n" + command.notes + "\n";
  return out + "\n" + kExitStatus;
}

}  // namespace velkaro::cli
