// Every option of velkaro-cli, one row each (see commands.h for how to add one).
#include <algorithm>

#include "cli/commands.h"
#include "cli/rule_options.h"
#include "cli/code_page_option.h"
#include "tags/tag_fields.h"

namespace velkaro::cli {
namespace {

// The tag fields of tag-write, one option each, from the fields' own table.
void AddTagFieldOptions(std::vector<OptionSpec>& rows) {
  // One Text row per entry of TagFields, all for tag-write only, in that table's order; genre
  // takes a number N, every other field a text T whose help marks it ID3v2 only when the field has
  // no ID3v1 slot.
  for (const TagFieldSpec& field : TagFields()) {
    const bool genre = field.value == FieldValue::Genre;
    // Fields left out keep their defaults: no short name, no choices, no rule, not hidden; kind
    // Text with a value name keeps the row valid for TableProblems' value check.
    rows.push_back({.name = std::string(field.option),
                    .value = genre ? "N" : "T",
                    .kind = Value::Text,
                    .commands = Cmd::TagWrite,
                    .help = genre ? "the genre: its number in the ID3v1 genre table, 0 to 125"
                                  : "the " + field.Name() + (field.InId3v1() ? "" : " (ID3v2 only)") +
                                        "; '' empties it"});
  }
}

// using enum Cmd (C++20) lets the rows write Rename or Tags without Cmd::.
std::vector<OptionSpec> MakeTable() {
  using enum Cmd;
  // Rows keep the order the help and manual page list them in. Several names recur on disjoint
  // command sets, each with its own help: --dry-run three times, --json and --v1/--v2 twice,
  // --pattern for tags-from-names and for the mp3 rule. --scope and --ext-text each belong to two
  // rules on kRuleCommands. --from takes the rule commands and others, so it names no rule.
  // --rule's choices come from RuleNames(), and its empty rule with isRuleChoice makes it a rule
  // option outside any rule.
  std::vector<OptionSpec> rows = {
      // velkaro-cli itself, and every command.
      {.name = "--help", .shortName = 'h', .commands = Top | kAllCommands, .help = "print the help and exit"},
      {.name = "--version", .shortName = 'V', .commands = Top, .help = "print the version and exit"},
      // The build makes the manual page and the completion with these.
      {.name = "--print-man", .commands = Top, .help = "print the manual page (roff)", .hidden = true},
      {.name = "--print-bash-completion", .commands = Top, .help = "print the bash completion", .hidden = true},

      // What the commands share.
      {.name = "--dry-run",
       .shortName = 'n',
       .commands = Rename,
       .help = "print the rows preview prints and move nothing"},
      {.name = "--dry-run",
       .shortName = 'n',
       .commands = TagsFromNames,
       .help = "print the fields read from each name and write nothing"},
      {.name = "--dry-run",
       .shortName = 'n',
       .commands = TagConvert | TagPinyinSort,
       .help = "print each text before and after and change nothing"},
      {.name = "--journal",
       .value = "FILE",
       .kind = Value::File,
       .commands = Rename | Undo,
       .help = "where rename records its moves and undo reads them (default: rename-journal.txt\n"
               "beside the program, or in ~/.local/state/velkaro/ for an installed copy)"},
      {.name = "--recursive",
       .commands = Preview | Rename | TagsFromNames | TagConvert | TagPinyinSort,
       .help = "a folder adds the files of its subfolders too, each folder's own files first;\n"
               "links to folders are not followed, unreadable folders are skipped. Each\n"
               "tab-separated row then starts with the item's folder"},
      {.name = "--json",
       .commands = Preview | Rename | Undo,
       .help = "one JSON object a row instead of tab-separated text (its members below)"},
      {.name = "--json", .commands = Tags, .help = "one JSON object a file: file, id3v1, id3v2 (null for no tag)"},
      {.name = "--tsv", .commands = Tags, .help = "one tab-separated line a file instead of the readable blocks"},
      {.name = "--null",
       .shortName = '0',
       .commands = Preview | Rename,
       .help = "the paths read from standard input (PATH '-') are separated by NUL bytes,\n"
               "as find writes them with its print0 action"},
      {.name = "--v1", .commands = TagWrite | TagRemove, .help = "the ID3v1 tag (give this or --v2)"},
      {.name = "--v2", .commands = TagWrite | TagRemove, .help = "the ID3v2 tag (give this or --v1)"},
      {.name = "--v1", .commands = TagsFromNames, .help = "write the fields into the ID3v1 tag"},
      {.name = "--v2", .commands = TagsFromNames, .help = "write the fields into the ID3v2 tag (without --v1 or --v2: this one)"},
      {.name = "--pattern",
       .value = "P",
       .kind = Value::Text,
       .commands = TagsFromNames,
       .help = "how the names are made: #1 artist, #2 title, #3 album, #4 track, #5 year,\n"
               "#6 genre, with the text between them (\"#4 - #1 - #2\"); required"},

      // The rule options: texts as the rule page's boxes hold them; '' is an emptied box.
      {.name = "--rule",
       .value = "NAME",
       .kind = Value::Text,
       .choices = RuleNames(),
       .commands = kRuleCommands,
       .help = "the rule (general when not given)",
       .isRuleChoice = true},
      {.name = "--scope", .value = "WHAT", .kind = Value::Text, .choices = "name ext all", .commands = kRuleCommands,
       .rule = "general", .help = "what is renamed: the main name, the extension or both (name)"},
      {.name = "--start", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "the first number (\"0\")"},
      {.name = "--step", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "added for each item (\"1\")"},
      {.name = "--prefix", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "text before the main name"},
      {.name = "--text", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "the fixed text of the main name, before the number"},
      {.name = "--digits", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "how many digits the number has, padded with zeros (\"1\"; '': no number)"},
      {.name = "--suffix", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "text after the main name"},
      {.name = "--ext-prefix", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "text before the extension"},
      {.name = "--ext-text", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "the fixed text of the extension, before its number"},
      {.name = "--ext-digits", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "the digits of the extension's number (\"\": no number)"},
      {.name = "--ext-suffix", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "general",
       .help = "text after the extension"},

      {.name = "--find", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "replace",
       .help = "the text to find"},
      {.name = "--with", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "replace",
       .help = "what replaces it (\"\": it is deleted)"},
      {.name = "--case-sensitive", .commands = kRuleCommands, .rule = "replace",
       .help = "upper and lower case letters differ"},
      {.name = "--regex", .commands = kRuleCommands, .rule = "replace",
       .help = "--find is a regular expression; $1..$9 and ${name} in --with"},
      {.name = "--scope", .value = "WHAT", .kind = Value::Text, .choices = "name ext all", .commands = kRuleCommands,
       .rule = "replace", .help = "where it is replaced: the main name, the extension or both (name)"},

      {.name = "--name-text", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "insert",
       .help = "the text inserted into the main name"},
      {.name = "--name-pos", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "insert",
       .help = "where, in bytes from 1 (\"1\")"},
      {.name = "--name-end", .commands = kRuleCommands, .rule = "insert",
       .help = "at the end of the main name (wins over --name-pos)"},
      {.name = "--ext-text", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "insert",
       .help = "the text inserted into the extension"},
      {.name = "--ext-pos", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "insert",
       .help = "where, in bytes from 1 (\"1\")"},
      {.name = "--ext-end", .commands = kRuleCommands, .rule = "insert",
       .help = "at the end of the extension (wins over --ext-pos)"},

      {.name = "--name", .value = "MODE", .kind = Value::Text, .choices = "upper lower first-upper first-lower keep",
       .commands = kRuleCommands, .rule = "case", .help = "the case of the main name; keep: as it is (upper)"},
      {.name = "--ext", .value = "MODE", .kind = Value::Text, .choices = "upper lower first-upper first-lower keep",
       .commands = kRuleCommands, .rule = "case", .help = "the case of the extension; keep: as it is (upper)"},
      {.name = "--width", .value = "W", .kind = Value::Text, .choices = "half full keep", .commands = kRuleCommands,
       .rule = "case",
       .help = "half: full-width letters, digits, punctuation and the ideographic space become\n"
               "ASCII; full: ASCII becomes full-width; keep: widths stay (keep)"},

      {.name = "--pattern", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "mp3",
       .help = "the new name from the tags: #1 artist, #2 title, #3 album, #4 track,\n#5 year, #6 genre"},
      {.name = "--prefer", .value = "TAG", .kind = Value::Text, .choices = "v1 v2", .commands = kRuleCommands,
       .rule = "mp3", .help = "the tag version read first (v2)"},

      {.name = "--to", .value = "SCRIPT", .kind = Value::Text, .choices = "s t tw hk", .commands = kRuleCommands,
       .rule = "chinese",
       .help = "s: Simplified; t: Traditional (OpenCC's standard forms); tw: Traditional as in\n"
               "Taiwan; hk: Traditional as in Hong Kong (s). The pairs of chinese-corrections.txt\n"
               "in the settings folder are applied first"},
      {.name = "--style", .value = "STYLE", .kind = Value::Text, .choices = "full initials",
       .commands = kRuleCommands, .rule = "pinyin",
       .help = "full: each syllable capitalised (ZhouJieLun); initials: their first letters (ZJL) (full)"},
      {.name = "--separator", .value = "T", .kind = Value::Text, .commands = kRuleCommands, .rule = "pinyin",
       .help = "put between the syllables of one run of Han characters (\"\")"},

      {.name = "--chinese", .value = "SCRIPT", .kind = Value::Text, .choices = "s t tw hk", .commands = TagConvert,
       .help = "convert the text fields of both tags to Simplified (s) or Traditional (t, tw, hk)\n"
               "script, as the chinese rule converts names, instead of reading a code page"},
      {.name = "--from", .value = "CODEPAGE", .kind = Value::Text, .choices = CodePageChoices(),
       .commands = kRuleCommands | Tags | TagsFromNames | TagConvert,
       .help = "the code page of text without an encoding: tag text of ID3v1 and ID3v2 encoding 0\n"
               "(tags, the mp3 rule, tags-from-names, tag-convert) and names that are not UTF-8 (the\n"
               "encoding rule). auto: UTF-8, GBK, Big5 or Latin-1, whichever reads each text best"},
  };
  // Tag-field rows go after the hand-written ones, so they come last in tag-write's help and in
  // the manual page.
  AddTagFieldOptions(rows);
  return rows;
}

}  // namespace

const std::vector<OptionSpec>& OptionTable() {
  // Built once, on the first call, and never changed afterwards, so the pointers OptionsOf returns
  // stay valid for the rest of the run; C++ makes the static's first initialisation thread-safe.
  static const std::vector<OptionSpec> table = MakeTable();
  return table;
}

// Checks every row on its own, then every pair of rows once; a problem found for a pair is
// reported once, so three clashing rows give three reports.
std::vector<std::string> TableProblems() {
  std::vector<std::string> problems;
  const std::vector<OptionSpec>& rows = OptionTable();
  // Padded with spaces so the search below matches whole names: with rules " general replace ",
  // rule "place" finds no " place " and is reported.
  const std::string rules = " " + RuleNames() + " ";
  for (size_t i = 0; i < rows.size(); ++i) {
    const OptionSpec& a = rows[i];
    // rfind from position 0 tests that the name starts with "--"; a row with no commands or no
    // help is reported too.
    if (a.name.rfind("--", 0) != 0 || a.commands == Cmd::None || a.help.empty())
      problems.push_back(a.name + ": a row needs a name with \"--\", its commands and its help");
    // A value name and a non-None kind go together: "--journal" with value "FILE" and kind File
    // passes, a flag with a value name or a Text option without one is reported.
    if ((a.kind == Value::None) != a.value.empty())
      problems.push_back(a.name + ": a value's name goes with a value's kind, and only with it");
    // A rule row must name a known rule and take exactly kRuleCommands, no more and no fewer,
    // which is why --from, though the rule commands take it, carries no rule.
    if (!a.rule.empty() && (rules.find(" " + a.rule + " ") == std::string::npos || a.commands != kRuleCommands))
      problems.push_back(a.name + ": rule '" + a.rule + "' is no rule, or the row is not for kRuleCommands");
    for (size_t j = i + 1; j < rows.size(); ++j) {
      const OptionSpec& b = rows[j];
      // Only rows that share a command can clash: the three --dry-run rows pass because their
      // command sets do not overlap.
      const bool shared = (static_cast<uint32_t>(a.commands) & static_cast<uint32_t>(b.commands)) != 0;
      if (!shared) continue;
      // Options of two rules may share a name (and then its value's kind and short name).
      const bool twoRules = !a.rule.empty() && !b.rule.empty() && a.rule != b.rule;
      if (a.name == b.name && (!twoRules || a.kind != b.kind || a.shortName != b.shortName))
        problems.push_back(a.name + ": two rows of one command share this name");
      // A short letter may repeat only on rows of the same name; -n on the three --dry-run rows
      // passes, -n on two different names of one command would be reported.
      if (a.shortName && a.shortName == b.shortName && a.name != b.name)
        problems.push_back(std::string("-") + a.shortName + ": " + a.name + " and " + b.name + " share it");
    }
  }
  return problems;
}

// Keeps table order, so help, manual page and synopsis list a command's options as the table does;
// for example Cmd::Top yields --help, --version, --print-man and --print-bash-completion.
std::vector<const OptionSpec*> OptionsOf(Cmd command) {
  std::vector<const OptionSpec*> out;
  for (const OptionSpec& o : OptionTable())
    if (Includes(o.commands, command)) out.push_back(&o);
  return out;
}

}  // namespace velkaro::cli
