// The bash completion of velkaro-cli, made from the option and command
// tables by `velkaro-cli --print-bash-completion` when the program is built.
#include <algorithm>

#include "cli/commands.h"
#include "cli/parsed_args.h"

namespace velkaro::cli {
namespace {

std::string OptionWords(const std::vector<const OptionSpec*>& options) {
  std::vector<std::string> words;
  auto add = [&](const std::string& w) {
    if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
  };
  for (const OptionSpec* o : options) {
    if (o->hidden) continue;
    if (o->shortName) add(std::string("-") + o->shortName);
    add(o->name);
  }
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// "case $prev in" arms: the words of a value with choices, file names for a
// file, nothing for other texts. An option's first row decides (rows of one
// name share their value's kind).
std::string ValueArms(const std::vector<const OptionSpec*>& options) {
  std::string out;
  std::vector<std::string> seen;
  std::string texts;
  for (const OptionSpec* o : options) {
    if (o->hidden || o->kind == Value::None) continue;
    if (std::find(seen.begin(), seen.end(), o->name) != seen.end()) continue;
    seen.push_back(o->name);
    std::string pattern = o->name;
    if (o->shortName) pattern = std::string("-") + o->shortName + " | " + pattern;
    if (!o->choices.empty())
      out += "        " + pattern + ") COMPREPLY=($(compgen -W \"" + o->choices + "\" -- \"$cur\")); return ;;\n";
    else if (o->kind == Value::File)
      out += "        " + pattern + ") _filedir; return ;;\n";
    else
      texts += (texts.empty() ? "" : " | ") + pattern;
  }
  if (!texts.empty()) out += "        " + texts + ") return ;;\n";
  return out;
}

}  // namespace

std::string BashCompletion() {
  std::string commands;
  for (const CommandSpec& c : CommandTable()) commands += c.name + " ";
  std::string out =
      "# bash completion for velkaro-cli; made from its option table by velkaro-cli --print-bash-completion\n"
      "_velkaro_cli() {\n"
      "  local cur prev words cword\n"
      "  _init_completion || return\n"
      "  if [[ $cword -eq 1 ]]; then\n"
      "    COMPREPLY=($(compgen -W \"" +
      commands + OptionWords(OptionsOf(Cmd::Top)) +
      "\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  local options operands=1\n"
      "  case ${words[1]} in\n";
  for (const CommandSpec& c : CommandTable()) {
    const std::vector<const OptionSpec*> options = OptionsOf(c.id);
    out += "    " + c.name + ")\n      case $prev in\n" + ValueArms(options) + "      esac\n";
    out += "      options=\"" + OptionWords(options) + (c.operands.empty() ? "\"\n" : " --\"\n");
    if (c.operands.empty()) out += "      operands=0\n";
    out += "      ;;\n";
  }
  out +=
      "    *) return ;;\n"
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "  elif ((operands)); then\n"
      "    _filedir\n"
      "  fi\n"
      "} && complete -F _velkaro_cli velkaro-cli\n";
  return out;
}

}  // namespace velkaro::cli
