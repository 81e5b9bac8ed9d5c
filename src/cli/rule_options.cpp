#include "cli/rule_options.h"

#include <algorithm>
#include <map>

#include "platform/codepage.h"

namespace velkaro::cli {
namespace {

using Texts = std::map<std::string, std::string>;

struct RuleSpec {
  const char* name;
  std::vector<const char*> options;  // without the leading "--"
  const char* help;
  // Builds the rule's options struct; false with error for a value it cannot take.
  bool (*build)(const Texts& texts, RuleChoice& rule, std::string& error);
};

const std::string* Find(const Texts& texts, const char* name) {
  auto it = texts.find(name);
  return it == texts.end() ? nullptr : &it->second;
}

bool BuildGeneral(const Texts& t, RuleChoice& rule, std::string& error) {
  GeneralRuleOptions o;
  if (auto* scope = Find(t, "scope")) {
    if (*scope == "name") o.scope = GeneralScope::Name;
    else if (*scope == "ext") o.scope = GeneralScope::Extension;
    else if (*scope == "all") o.scope = GeneralScope::All;
    else {
      error = "--scope takes name, ext or all, not '" + *scope + "'";
      return false;
    }
  }
  const std::pair<const char*, std::string*> boxes[] = {
      {"start", &o.start},          {"step", &o.increment},         {"prefix", &o.namePrefix},
      {"text", &o.nameText},        {"digits", &o.nameDigits},      {"suffix", &o.nameSuffix},
      {"ext-prefix", &o.extPrefix}, {"ext-text", &o.extText},       {"ext-digits", &o.extDigits},
      {"ext-suffix", &o.extSuffix},
  };
  for (const auto& [name, box] : boxes)
    if (auto* text = Find(t, name)) *box = *text;
  rule = o;
  return true;
}

const std::vector<RuleSpec>& Rules() {
  static const std::vector<RuleSpec> rules = {
      {"general",
       {"scope", "start", "step", "prefix", "text", "digits", "suffix", "ext-prefix", "ext-text", "ext-digits",
        "ext-suffix"},
       "    --rule general (default)  --scope name|ext|all (name)  --start T (\"0\")  --step T (\"1\")\n"
       "        --prefix T  --text T  --digits T (\"1\")  --suffix T\n"
       "        --ext-prefix T  --ext-text T  --ext-digits T (\"\")  --ext-suffix T\n",
       BuildGeneral},
  };
  return rules;
}

const RuleSpec* RuleNamed(const std::string& name) {
  for (const RuleSpec& r : Rules())
    if (name == r.name) return &r;
  return nullptr;
}

bool IsOptionOfAnyRule(const std::string& name) {
  for (const RuleSpec& r : Rules())
    for (const char* o : r.options)
      if (name == o) return true;
  return false;
}

}  // namespace

RuleOptions::Take RuleOptions::TakeOption(const std::vector<std::string>& args, size_t& i, std::string& error) {
  const std::string& arg = args[i];
  if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return Take::NotMine;
  size_t eq = arg.find('=');
  std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
  if (name != "rule" && !IsOptionOfAnyRule(name)) return Take::NotMine;
  std::string value;
  if (eq != std::string::npos) {
    value = arg.substr(eq + 1);
  } else if (i + 1 < args.size()) {
    value = args[++i];
  } else {
    error = "option '--" + name + "' needs a value";
    return Take::Bad;
  }
  if (name == "rule") {
    if (!RuleNamed(value)) {
      error = "unknown rule '" + value + "' in '--rule'";
      return Take::Bad;
    }
    rule_ = value;
    return Take::Taken;
  }
  auto text = Utf8ToGb18030(value);
  if (!text) {
    error = "the value of '--" + name + "' is not UTF-8";
    return Take::Bad;
  }
  given_.emplace_back(name, *std::move(text));
  return Take::Taken;
}

std::optional<RuleChoice> RuleOptions::Rule(std::string& error) const {
  const RuleSpec* spec = RuleNamed(rule_);
  Texts texts;
  for (const auto& [name, text] : given_) {
    if (std::find_if(spec->options.begin(), spec->options.end(), [&](const char* o) { return name == o; }) ==
        spec->options.end()) {
      error = "option '--" + name + "' does not belong to '--rule " + rule_ + "'";
      return std::nullopt;
    }
    texts[name] = text;  // the last one given counts
  }
  RuleChoice rule;
  if (!spec->build(texts, rule, error)) return std::nullopt;
  return rule;
}

std::string RuleOptions::Help() {
  std::string help = "  Rule options (texts as the boxes hold them; '' is an emptied box):\n";
  for (const RuleSpec& r : Rules()) help += r.help;
  return help;
}

}  // namespace velkaro::cli
