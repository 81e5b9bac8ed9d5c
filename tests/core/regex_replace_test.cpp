#include "core/regex_replace.h"

#include <gtest/gtest.h>

#include "core/rename_plan.h"
#include "core/replace_rule.h"
#include "core/rule_choice.h"
#include "platform/codepage.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

using test::AppendNames;

// Names, patterns and replacements are written in UTF-8 here; the rule sees GB18030.
std::string Apply(const std::string& name, const std::string& find, const std::string& with, ReplaceScope scope,
                  bool caseSensitive) {
  RenameList list;
  AppendNames(list, {name});
  ReplaceRuleOptions o{Gb(find), Gb(with), caseSensitive, scope};
  o.regex = true;
  ApplyReplaceRule(list, 1, o);
  return list.item(0).newName;
}

struct Case {
  std::string old, find, with;
  ReplaceScope scope;
  bool caseSensitive;
  std::string expected;
};

constexpr auto kName = ReplaceScope::Name;
constexpr auto kExt = ReplaceScope::Extension;
constexpr auto kAll = ReplaceScope::All;

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.old + "' ~ /" + c.find + "/ -> '" + c.with + "'");
    EXPECT_EQ(Apply(c.old, c.find, c.with, c.scope, c.caseSensitive), Gb(c.expected));
  }
}

TEST(RegexReplace, GroupsAndNamesInTheReplacement) {
  Check({
      {"03 - 周杰伦 - 晴天.mp3", R"((\d+) - (.+) - (.+))", "$2 - $3 ($1)", kName, false, "周杰伦 - 晴天 (03).mp3"},
      {"Artist - Title.mp3", "(?<a>.+) - (?<t>.+)", "${t} by ${a}", kName, false, "Title by Artist.mp3"},
      {"Artist - Title.mp3", "(.+) - (.+)", "${2}_${1}", kName, false, "Title_Artist.mp3"},
      // $$ is a dollar; a group that took no part or does not exist is empty.
      {"price 5.txt", R"((\d))", "$$$1", kName, false, "price $5.txt"},
      {"ab.txt", "(a)|(b)", "[$1$2]", kName, false, "[a][b].txt"},
      // A "$" not followed by a digit, "{" or "$" stays as written.
      {"ab.txt", "a", "$x", kName, false, "$xb.txt"},
  });
}

TEST(RegexReplace, EveryMatchIsReplacedInTheChosenScope) {
  Check({
      {"a1b22c333.txt", R"(\d+)", "#", kName, false, "a#b#c#.txt"},
      {"track 01.MP3", "mp.", "ogg", kExt, false, "track 01.ogg"},
      {"mp3 mp3.mp3", "mp3", "X", kAll, false, "X X.X"},
      {"mp3 mp3.mp3", "mp3", "X", kName, false, "X X.mp3"},
      // The dot before the extension is never part of a match.
      {"file.txt", R"(e\.t)", "", kAll, false, "file.txt"},
      {"song.mp3", ".*", "", kExt, false, "song"},
      // Anchors see the main name and the extension as texts of their own.
      {"abc.abc", "^a", "X", kAll, false, "Xbc.Xbc"},
      // An empty match replaces once between every two characters.
      {"ab.txt", "x*", "-", kName, false, "-a-b-.txt"},
      // A name without extension: the extension scope has nothing to do.
      {"README", "R", "x", kExt, false, "README"},
  });
}

TEST(RegexReplace, MatchesCharactersNotBytes) {
  Check({
      // One "." is one Chinese character, never a byte of it.
      {"晴天.mp3", "^.", "雨", kName, true, "雨天.mp3"},
      {"周杰伦-晴天.mp3", "[^-]+$", "七里香", kName, true, "周杰伦-七里香.mp3"},
      {"歌曲1歌曲2.mp3", R"(\p{Han}+)", "S", kName, true, "S1S2.mp3"},
  });
}

TEST(RegexReplace, CaseInsensitiveFoldsEveryScript) {
  Check({
      {"ÉTÉ.txt", "été", "summer", kName, false, "summer.txt"},
      {"ÉTÉ.txt", "été", "summer", kName, true, "ÉTÉ.txt"},
      {"ΑΒΓ.txt", "αβγ", "abc", kName, false, "abc.txt"},
      {"Привет.txt", "привет", "hi", kName, false, "hi.txt"},
      {"Song.MP3", "mp3", "ogg", kExt, false, "Song.ogg"},
      {"Song.MP3", "mp3", "ogg", kExt, true, "Song.MP3"},
  });
}

TEST(RegexReplace, AnEmptyPatternChangesNothing) { Check({{"a.b.txt", "", "x", kAll, false, "a.b.txt"}}); }

TEST(RegexReplace, AnInvalidPatternPreviewsNothingAndSaysWhy) {
  for (const std::string pattern : {"(ab", "[a-", "a{2,1}", "(?<n>a)(?<n>b)", "\\", "a\\C"}) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(Apply("abc.txt", pattern, "x", kName, false), "");
    const std::string error = RegexError(Gb(pattern), false);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(Gb("正则表达式有误")), std::string::npos);
  }
  // The reason is in Chinese, PCRE2's English after it in brackets.
  const struct {
    const char* pattern;
    const char* reason;
  } reasons[] = {{"(ab", "括号“(”缺少对应的“)”"},
                 {"[a-", "方括号“[”缺少对应的“]”"},
                 {"a{2,1}", "{} 中的两个数字前大后小"},
                 {"(?<n>a)(?<n>b)", "两个命名分组的名字相同"},
                 {"ab)", "多出一个没有对应“(”的“)”"},
                 {"*a", "重复符号（* + ? {}）前面没有可以重复的内容"}};
  for (const auto& r : reasons) {
    const std::string error = RegexError(Gb(r.pattern), false);
    EXPECT_NE(error.find(Gb(r.reason)), std::string::npos) << r.pattern << ": " << error;
    EXPECT_NE(error.find(" ["), std::string::npos) << error;
  }
  // The position counts characters, not bytes.
  EXPECT_NE(RegexError(Gb("晴天("), true).find(Gb("第 4 个字符")), std::string::npos);
  EXPECT_EQ(RegexError(Gb("(a)"), true), "");
}

TEST(RegexReplace, AReplacementNamingAGroupThePatternLacksIsRefused) {
  struct Reference {
    const char *pattern, *with;
    bool refused;
  };
  const Reference cases[] = {
      {"(a)(b)", "$3", true},         {"(a)(b)", "${3}", true},      {"(a)(b)", "${nope}", true},
      {"a", "<$1>", true},            {"(?<t>a)", "${x}", true},     {"(a)(b)", "$2$1", false},
      {"(a)(b)", "${2}", false},      {"(?<t>a)", "${t}-$1", false}, {"(a)", "$$3", false},
      {"(a)", "$x ${ $", false},      {"a", "plain", false},
  };
  for (const Reference& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " -> " + c.with);
    const std::string error = RegexRuleError(Gb(c.pattern), false, Gb(c.with));
    EXPECT_EQ(!error.empty(), c.refused) << error;
    // Refused, it previews nothing, as a pattern that does not compile.
    if (c.refused) {
      EXPECT_EQ(Apply("ab.txt", c.pattern, c.with, kName, false), "");
    }
  }
  EXPECT_NE(RegexRuleError(Gb("(a)(b)"), false, Gb("x$3")).find(Gb("“$3”")), std::string::npos);
  // The pattern's own fault is told first.
  EXPECT_NE(RegexRuleError(Gb("(a"), false, Gb("$3")).find(Gb("正则表达式有误")), std::string::npos);
}

TEST(RegexReplace, ANamePassingTheMatchLimitGetsNoNameAndSaysWhy) {
  RenameList list;
  AppendNames(list, {std::string(100, 'a') + ".txt", "b.txt"});
  ReplaceRuleOptions o{Gb("(.*a){25}"), Gb("x"), false, kName};
  o.regex = true;
  ApplyCurrentRule(list, 2, o);
  EXPECT_EQ(list.item(0).newName, "");
  EXPECT_EQ(list.item(0).trouble, NameTrouble::RegexLimit);
  EXPECT_EQ(list.item(1).newName, "b.txt");  // no match: the name stays
  EXPECT_EQ(list.item(1).trouble, NameTrouble::None);
  EXPECT_EQ(NameTroubleText(NameTrouble::RegexLimit), Gb("正则表达式超出匹配限制"));
  // The plan fails the row with that reason.
  const RenamePlan plan = PlanRename(list, 2);
  EXPECT_EQ(plan.fates[0], RowFate::InvalidName);
  EXPECT_EQ(plan.troubles[0], NameTrouble::RegexLimit);
  // Another pattern asks again.
  o.find = Gb("^a");
  ApplyCurrentRule(list, 2, o);
  EXPECT_EQ(list.item(0).newName, "x" + std::string(99, 'a') + ".txt");
  EXPECT_EQ(list.item(0).trouble, NameTrouble::None);
}

TEST(RegexReplace, OffLeavesTheFindTextLiteral) {
  RenameList list;
  AppendNames(list, {"a.b(c).txt"});
  ApplyReplaceRule(list, 1, ReplaceRuleOptions{Gb("(c)"), Gb("x"), false, kName});
  EXPECT_EQ(list.item(0).newName, Gb("a.bx.txt"));
}

}  // namespace
}  // namespace velkaro
