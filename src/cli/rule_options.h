#pragma once
// The rule options of velkaro-cli: "--rule NAME" and the options of that rule
// (rows of the option table whose .rule names it), each text given as its box
// on the page would hold it. A rule adds itself with one entry in the table in
// rule_options.cpp and its options' rows in option_table.cpp.
#include <optional>
#include <string>
#include <vector>

#include "core/rule_choice.h"

namespace velkaro::cli {

struct ParsedArgs;

struct RuleInfo {
  const char* name;   // as --rule takes it
  const char* title;  // for the help: the page it stands for
};
const std::vector<RuleInfo>& RuleList();
// The names, space-separated: the choices of --rule.
std::string RuleNames();

// Whether any rule option was given (--rule counts).
bool GivesRule(const ParsedArgs& args);

// The chosen rule with the options given (the last of one name counts);
// nullopt and error (in the language of the rows) when an option given
// belongs to another rule or a value cannot be taken.
std::optional<RuleChoice> RuleOf(const ParsedArgs& args, std::string& error);

}  // namespace velkaro::cli
