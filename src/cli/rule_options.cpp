#include "cli/rule_options.h"

#include <algorithm>
#include <map>

#include "cli/code_page_option.h"
#include "core/regex_replace.h"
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
  std::vector<const char*> flags = {};  // options that take no value, like a ticked box
};

const std::string* Find(const Texts& texts, const char* name) {
  auto it = texts.find(name);
  return it == texts.end() ? nullptr : &it->second;
}

bool BuildGeneral(const Texts& t, RuleChoice& rule, std::string& error) {
  GeneralRuleOptions o;
  if (auto* scope = Find(t, "scope")) {
    if (*scope == "name")
      o.scope = GeneralScope::Name;
    else if (*scope == "ext")
      o.scope = GeneralScope::Extension;
    else if (*scope == "all")
      o.scope = GeneralScope::All;
    else {
      error = "--scope takes name, ext or all, not '" + *scope + "'";
      return false;
    }
  }
  const std::pair<const char*, std::string*> boxes[] = {
      {"start", &o.start},          {"step", &o.increment},    {"prefix", &o.namePrefix},
      {"text", &o.nameText},        {"digits", &o.nameDigits}, {"suffix", &o.nameSuffix},
      {"ext-prefix", &o.extPrefix}, {"ext-text", &o.extText},  {"ext-digits", &o.extDigits},
      {"ext-suffix", &o.extSuffix},
  };
  for (const auto& [name, box] : boxes)
    if (auto* text = Find(t, name)) *box = *text;
  rule = o;
  return true;
}

// One of a few words for an option, as a choice of radio buttons.
template <class T>
bool Choose(const Texts& t, const char* name, std::initializer_list<std::pair<const char*, T>> words, T& out,
            std::string& error) {
  const std::string* given = Find(t, name);
  if (!given) return true;
  std::string list;
  for (const auto& [word, value] : words) {
    if (*given == word) {
      out = value;
      return true;
    }
    list += std::string(list.empty() ? "" : "|") + word;
  }
  error = std::string("--") + name + " takes " + list + ", not '" + *given + "'";
  return false;
}

bool BuildReplace(const Texts& t, RuleChoice& rule, std::string& error) {
  ReplaceRuleOptions o;
  if (!Choose(t, "scope", {{"name", ReplaceScope::Name}, {"ext", ReplaceScope::Extension}, {"all", ReplaceScope::All}},
              o.scope, error))
    return false;
  if (auto* text = Find(t, "find")) o.find = *text;
  if (auto* text = Find(t, "with")) o.replacement = *text;
  o.caseSensitive = Find(t, "case-sensitive") != nullptr;
  o.regex = Find(t, "regex") != nullptr;
  // A pattern that does not compile would rename nothing: refuse it before any file is touched.
  if (const std::string problem = o.regex ? RegexError(o.find, o.caseSensitive) : ""; !problem.empty()) {
    error = "--find: " + Gb18030ToUtf8(problem).value_or("invalid regular expression");
    return false;
  }
  rule = o;
  return true;
}

bool BuildInsert(const Texts& t, RuleChoice& rule, std::string& error) {
  InsertRuleOptions o;
  const std::pair<const char*, std::string*> boxes[] = {
      {"name-text", &o.nameText}, {"ext-text", &o.extText}, {"name-pos", &o.namePosition}, {"ext-pos", &o.extPosition}};
  for (const auto& [name, box] : boxes)
    if (auto* text = Find(t, name)) *box = *text;
  // An end place wins over a position, as the position box is then disabled.
  if (Find(t, "name-end")) o.namePlace = InsertPlace::End;
  if (Find(t, "ext-end")) o.extPlace = InsertPlace::End;
  (void)error;
  rule = o;
  return true;
}

bool BuildCase(const Texts& t, RuleChoice& rule, std::string& error) {
  CaseRuleOptions o;
  const std::initializer_list<std::pair<const char*, CaseMode>> modes = {{"upper", CaseMode::Upper},
                                                                         {"lower", CaseMode::Lower},
                                                                         {"first-upper", CaseMode::FirstUpper},
                                                                         {"first-lower", CaseMode::FirstLower}};
  if (!Choose(t, "name", modes, o.name, error) || !Choose(t, "ext", modes, o.ext, error)) return false;
  rule = o;
  return true;
}

bool BuildMp3(const Texts& t, RuleChoice& rule, std::string& error) {
  Mp3RuleOptions o;
  if (auto* pattern = Find(t, "pattern")) o.pattern = *pattern;
  if (!Choose(t, "prefer", {{"v1", Mp3Priority::Id3v1First}, {"v2", Mp3Priority::Id3v2First}}, o.prefer, error))
    return false;
  if (auto* from = Find(t, "from")) {
    std::optional<CodePage> page = ParseCodePage(*from);
    if (!page) {
      error = "--from takes " + CodePageChoices() + ", not '" + *from + "'";
      return false;
    }
    o.tagText = *page;
  }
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
      {"replace",
       {"find", "with", "scope"},
       "    --rule replace  --find T  --with T (\"\": delete)  --case-sensitive  --scope name|ext|all (name)\n"
       "        --regex (--find is a regular expression; $1..$9 and ${name} in --with)\n",
       BuildReplace,
       {"case-sensitive", "regex"}},
      {"insert",
       {"name-text", "ext-text", "name-pos", "ext-pos"},
       "    --rule insert  --name-text T  --ext-text T  --name-pos T (\"1\") or --name-end\n"
       "        --ext-pos T (\"1\") or --ext-end\n",
       BuildInsert,
       {"name-end", "ext-end"}},
      {"case",
       {"name", "ext"},
       "    --rule case  --name MODE  --ext MODE, MODE upper|lower|first-upper|first-lower (upper)\n",
       BuildCase},
      {"mp3",
       {"pattern", "prefer", "from"},
       "    --rule mp3  --pattern T (#1 artist, #2 title, #3 album, #4 track, #5 year, #6 genre)\n"
       "        --prefer v1|v2 (v2: the tag version tried first)\n"
       "        --from CODEPAGE (auto: how tag text without an encoding is read; see tag-convert)\n",
       BuildMp3},
  };
  return rules;
}

const RuleSpec* RuleNamed(const std::string& name) {
  for (const RuleSpec& r : Rules())
    if (name == r.name) return &r;
  return nullptr;
}

bool Holds(const std::vector<const char*>& names, const std::string& name) {
  return std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) != names.end();
}

bool IsOptionOfAnyRule(const std::string& name) {
  for (const RuleSpec& r : Rules())
    if (Holds(r.options, name)) return true;
  return false;
}

bool IsFlagOfAnyRule(const std::string& name) {
  for (const RuleSpec& r : Rules())
    if (Holds(r.flags, name)) return true;
  return false;
}

}  // namespace

RuleOptions::Take RuleOptions::TakeOption(const std::vector<std::string>& args, size_t& i, std::string& error) {
  const std::string& arg = args[i];
  if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) return Take::NotMine;
  size_t eq = arg.find('=');
  std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
  if (IsFlagOfAnyRule(name)) {
    if (eq != std::string::npos) {
      error = "option '--" + name + "' takes no value";
      return Take::Bad;
    }
    given_.emplace_back(name, "");
    return Take::Taken;
  }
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
    if (!Holds(spec->options, name) && !Holds(spec->flags, name)) {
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
