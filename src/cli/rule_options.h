#pragma once
// The rule options of velkaro-cli: "--rule NAME" and the options of that rule,
// each text given as its box on the page would hold it. A rule adds itself
// with one entry in the table in rule_options.cpp.
#include <optional>
#include <string>
#include <vector>

#include "core/rule_choice.h"

namespace velkaro::cli {

class RuleOptions {
 public:
  enum class Take { Taken, NotMine, Bad };

  // Takes args[i] when it is a rule option ("--prefix X" or "--prefix=X"),
  // moving i past its value. On Bad, error names the option.
  Take TakeOption(const std::vector<std::string>& args, size_t& i, std::string& error);

  // The chosen rule with the options given; nullopt and error when an option
  // given belongs to another rule.
  std::optional<RuleChoice> Rule(std::string& error) const;

  // Lines for --help.
  static std::string Help();

 private:
  std::string rule_ = "general";
  std::vector<std::pair<std::string, std::string>> given_;  // option name -> text (GB18030)
};

}  // namespace velkaro::cli
