#include "cli/rule_options.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "core/regex_replace.h"
#include "platform/legacy_text.h"
#include "platform/codepage.h"

namespace velkaro::cli {
namespace {

using Texts = std::map<std::string, std::string>;

// A rule's options are the option table's rows that name it; build reads
// them by their names without the dashes (a flag given maps to "").
struct RuleSpec {
  const char* name;
  const char* title;
  // Builds the rule's options struct; false with error for a value it cannot take.
  bool (*build)(const Texts& texts, RuleChoice& rule, std::string& error);
};

const std::string* Find(const Texts& texts, const char* name) {
  auto it = texts.find(name);
  return it == texts.end() ? nullptr : &it->second;
}

// One of a few words for an option, as a choice of radio buttons.
template <class T>
bool Choose(const Texts& t, const char* name, std::initializer_list<std::pair<const char*, T>> words, T& out,
            std::string& error) {
  const std::string* given = Find(t, name);
  if (!given) return true;
  for (const auto& [word, value] : words) {
    if (*given == word) {
      out = value;
      return true;
    }
  }
  // The parser holds values to the table's choices: a word it lets through is one of these.
  error = "选项" + Quoted(std::string("--") + name) + "的值" + Quoted(*given) + "无法使用";
  return false;
}

bool BuildGeneral(const Texts& t, RuleChoice& rule, std::string& error) {
  GeneralRuleOptions o;
  if (!Choose(t, "scope", {{"name", GeneralScope::Name}, {"ext", GeneralScope::Extension}, {"all", GeneralScope::All}},
              o.scope, error))
    return false;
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

bool BuildReplace(const Texts& t, RuleChoice& rule, std::string& error) {
  ReplaceRuleOptions o;
  if (!Choose(t, "scope", {{"name", ReplaceScope::Name}, {"ext", ReplaceScope::Extension}, {"all", ReplaceScope::All}},
              o.scope, error))
    return false;
  if (auto* text = Find(t, "find")) o.find = *text;
  if (auto* text = Find(t, "with")) o.replacement = *text;
  o.caseSensitive = Find(t, "case-sensitive") != nullptr;
  o.regex = Find(t, "regex") != nullptr;
  // A pattern that does not compile would rename nothing, and a replacement
  // naming a group the pattern lacks would drop part of every name: refuse
  // either before any file is touched.
  if (o.regex && !o.find.empty()) {
    if (const std::string problem = RegexError(o.find, o.caseSensitive); !problem.empty()) {
      error = "--find: " + Gb18030ToUtf8(problem).value_or("正则表达式有误");
      return false;
    }
    if (const std::string problem = RegexRuleError(o.find, o.caseSensitive, o.replacement); !problem.empty()) {
      error = "--with: " + Gb18030ToUtf8(problem).value_or("替换文字有误");
      return false;
    }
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
                                                                         {"first-lower", CaseMode::FirstLower},
                                                                         {"keep", CaseMode::Keep}};
  if (!Choose(t, "name", modes, o.name, error) || !Choose(t, "ext", modes, o.ext, error)) return false;
  if (!Choose(t, "width", {{"keep", WidthMode::Keep}, {"half", WidthMode::Half}, {"full", WidthMode::Full}}, o.width,
              error))
    return false;
  rule = o;
  return true;
}

bool BuildMp3(const Texts& t, RuleChoice& rule, std::string& error) {
  Mp3RuleOptions o;
  if (auto* pattern = Find(t, "pattern")) o.pattern = *pattern;
  if (!Choose(t, "prefer", {{"v1", Mp3Priority::Id3v1First}, {"v2", Mp3Priority::Id3v2First}}, o.prefer, error))
    return false;
  // The parser holds --from to the code pages' names.
  if (auto* from = Find(t, "from")) o.tagText = ParseCodePage(*from).value_or(CodePage::Auto);
  rule = o;
  return true;
}

bool BuildEncoding(const Texts& t, RuleChoice& rule, std::string& error) {
  EncodingRuleOptions o;
  if (auto* from = Find(t, "from")) {
    const std::optional<CodePage> page = ParseCodePage(*from);
    const std::vector<CodePage> pages = EncodingRuleCodePages();
    if (!page || std::find(pages.begin(), pages.end(), *page) == pages.end()) {
      std::string names;
      for (CodePage p : pages) names += std::string(names.empty() ? "" : "|") + std::string(CodePageCliName(p));
      error = "选项“--from”的值" + Quoted(*from) + "无法用于 --rule encoding，可用的值：" + names;
      return false;
    }
    o.from = *page;
  }
  rule = o;
  return true;
}

bool BuildChinese(const Texts& t, RuleChoice& rule, std::string& error) {
  ChineseRuleOptions o;
  // The parser holds --to to the scripts' names.
  if (auto* to = Find(t, "to")) o.to = ParseChineseScript(*to).value_or(ChineseScript::Simplified);
  std::string why;
  if (!ChineseConverterReady(o.to, &why)) {
    error = "无法打开简繁转换的词典：" + why;
    return false;
  }
  std::vector<std::string> problems;
  o.corrections = SettingsChineseCorrections(&problems);
  for (const std::string& p : problems)
    std::cerr << "velkaro-cli: " << kChineseCorrectionsFile << ": " << p << " (skipped)\n";
  rule = o;
  return true;
}

bool BuildPinyin(const Texts& t, RuleChoice& rule, std::string& error) {
  PinyinRuleOptions o;
  if (!Choose(t, "style", {{"full", PinyinStyle::Full}, {"initials", PinyinStyle::Initials}}, o.pinyin.style, error))
    return false;
  if (auto* separator = Find(t, "separator")) o.pinyin.separator = *separator;
  rule = o;
  return true;
}

const std::vector<RuleSpec>& Rules() {
  static const std::vector<RuleSpec> rules = {
      {"general", "常规: numbering: prefix, fixed text, running number, suffix", BuildGeneral},
      {"replace", "替换/删除: replace or delete a text", BuildReplace},
      {"insert", "插入: insert a text at a position or at the end", BuildInsert},
      {"case", "大小写: letter case of ASCII letters, full-width and half-width forms", BuildCase},
      {"mp3", "MP3标签: names from the MP3 tags", BuildMp3},
      {"encoding", "文件名编码: names that are not UTF-8, read in a code page and renamed to UTF-8", BuildEncoding},
      {"chinese", "简繁转换: Simplified and Traditional Chinese script (OpenCC)", BuildChinese},
      {"pinyin", "拼音: Han characters written in pinyin, each word by its reading", BuildPinyin},
  };
  return rules;
}

const RuleSpec* RuleNamed(const std::string& name) {
  for (const RuleSpec& r : Rules())
    if (name == r.name) return &r;
  return nullptr;
}

// The row of an option given for this rule, or null when it belongs to another.
const OptionSpec* RowFor(const std::string& name, const std::string& rule) {
  for (const OptionSpec& o : OptionTable())
    if (o.name == name && o.rule == rule) return &o;
  return nullptr;
}

bool IsChoice(const std::string& choices, const std::string& word) {
  size_t start = 0;
  while (start <= choices.size()) {
    size_t end = std::min(choices.find(' ', start), choices.size());
    if (choices.compare(start, end - start, word) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

const std::vector<RuleInfo>& RuleList() {
  static const std::vector<RuleInfo> list = [] {
    std::vector<RuleInfo> out;
    for (const RuleSpec& r : Rules()) out.push_back({r.name, r.title});
    return out;
  }();
  return list;
}

std::string RuleNames() {
  std::string names;
  for (const RuleSpec& r : Rules()) names += std::string(names.empty() ? "" : " ") + r.name;
  return names;
}

bool GivesRule(const ParsedArgs& args) {
  return std::any_of(args.given.begin(), args.given.end(), [](const GivenOption& g) { return g.spec->IsRuleOption(); });
}

std::optional<RuleChoice> RuleOf(const ParsedArgs& args, std::string& error) {
  const std::string* chosen = args.Last("--rule");
  const RuleSpec* spec = RuleNamed(chosen ? *chosen : "general");  // the parser checked the name
  Texts texts;
  // The command's own options with a value first: a rule may read one (a
  // code page), and its own options of that name win.
  for (const GivenOption& g : args.given)
    if (!g.spec->IsRuleOption() && g.spec->kind != Value::None)
      if (auto text = Utf8ToGb18030(g.value)) texts[g.spec->name.substr(2)] = *std::move(text);
  for (const GivenOption& g : args.given) {
    if (!g.spec->IsRuleOption() || g.spec->isRuleChoice) continue;
    const OptionSpec* row = RowFor(g.spec->name, spec->name);
    if (!row) {
      error = "选项" + Quoted(g.spec->name) + "不属于" + Quoted(std::string("--rule ") + spec->name);
      return std::nullopt;
    }
    if (!row->choices.empty() && !IsChoice(row->choices, g.value)) {
      error = ChoiceError(*row, g.value);
      return std::nullopt;
    }
    auto text = Utf8ToGb18030(g.value);
    if (!text) {
      error = "选项" + Quoted(row->name) + "的值不是 UTF-8";
      return std::nullopt;
    }
    texts[row->name.substr(2)] = *std::move(text);  // the last one given counts
  }
  RuleChoice rule;
  if (!spec->build(texts, rule, error)) return std::nullopt;
  return rule;
}

}  // namespace velkaro::cli
