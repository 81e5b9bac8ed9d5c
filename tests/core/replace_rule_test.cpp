#include "core/replace_rule.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

using test::AppendNames;
using test::NewNames;

// Old names are given in UTF-8 (as on disk); the result is GB18030 text.
std::string Apply(const std::string& name, const ReplaceRuleOptions& o) {
  RenameList list;
  AppendNames(list, {name});
  ApplyReplaceRule(list, 1, o);
  return list.item(0).newName;
}

struct Case {
  std::string old;
  std::string find, replacement;
  ReplaceScope scope;
  bool caseSensitive;
  std::string expected;
};

void Check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.old + "' find '" + c.find + "' with '" + c.replacement + "'");
    ReplaceRuleOptions o{Gb(c.find.c_str()), Gb(c.replacement.c_str()), c.caseSensitive, c.scope};
    EXPECT_EQ(Apply(c.old, o), Gb(c.expected.c_str()));
  }
}

constexpr auto kName = ReplaceScope::Name;
constexpr auto kExt = ReplaceScope::Extension;
constexpr auto kAll = ReplaceScope::All;

TEST(ReplaceRule, ExampleTable) {
  Check({
      {"my song.mp3", " ", "_", kName, false, "my_song.mp3"},
      {"a.b.c.txt", ".", "-", kName, false, "a-b-c.txt"},
      {"Song.MP3", "mp3", "wma", kExt, false, "Song.wma"},
      {"Song.MP3", "mp3", "wma", kExt, true, "Song.MP3"},
      {"song.mp3", "mp3", "", kExt, false, "song"},
      {"mp3 song.mp3", "mp3", "X", kAll, false, "X song.X"},
      {"file.txt", "e.t", "", kAll, false, "file.txt"},
  });
}

TEST(ReplaceRule, NothingToFindLeavesTheName) {
  Check({
      {"a.b.txt", "", "x", kName, false, "a.b.txt"},
      {"a.b.txt", "", "x", kExt, true, "a.b.txt"},
      {"a.b.txt", "", "", kAll, false, "a.b.txt"},
      {"song.mp3", "zz", "x", kAll, false, "song.mp3"},
      {"README", "R", "x", kExt, false, "README"},
  });
}

TEST(ReplaceRule, TheDotBetweenTheParts) {
  Check({
      // "全部" replaces in both parts but never the separating dot.
      {"a.b.txt", ".", "-", kAll, false, "a-b.txt"},
      {"a.b.txt", ".", "-", kExt, false, "a.b.txt"},
      // An extension deleted down to nothing loses its dot; a part of it keeps it.
      {"song.mp3", "p3", "", kExt, false, "song.m"},
      {"song.", "x", "", kExt, false, "song"},
      // Deleting the whole main name leaves only the extension.
      {"song.mp3", "song", "", kName, false, ".mp3"},
  });
}

TEST(ReplaceRule, ReplacementIsNotSearchedAgain) {
  Check({
      {"aaa", "a", "aa", kName, false, "aaaaaa"},
      {"aaa", "aa", "b", kName, true, "ba"},
      {"aAa", "a", "b", kName, false, "bbb"},
      {"aAa", "a", "b", kName, true, "bAb"},
  });
}

TEST(ReplaceRule, FoldsOnlyAsciiLettersAndKeepsCharactersWhole) {
  // "癆" is B0 41 and "癮" is B0 61: their second bytes are the letters 'A' and 'a'.
  Check({
      // Different characters never match, even without case sensitivity.
      {"癮.txt", "癆", "X", kName, false, "癮.txt"},
      {"癆.txt", "癮", "X", kName, false, "癆.txt"},
      // A letter never matches the second byte of a character.
      {"癆a.txt", "A", "X", kName, false, "癆X.txt"},
      {"癮.txt", "a", "X", kName, false, "癮.txt"},
      // Around Chinese text the ASCII letters still fold.
      {"歌曲abc.MP3", "曲AB", "-", kName, false, "歌-c.MP3"},
      {"歌曲.mp3", "歌曲", "", kName, false, ".mp3"},
      {"歌曲.歌曲", "曲", "词", kAll, true, "歌词.歌词"},
  });
}

TEST(ReplaceRule, ComputesOnlyTheLeadingItems) {
  RenameList list;
  AppendNames(list, {"a a.txt", "b b.txt", "c c.txt"});
  ApplyReplaceRule(list, 2, {" ", "", false, ReplaceScope::Name});
  EXPECT_EQ(NewNames(list, 3), (std::vector<std::string>{"aa.txt", "bb.txt", ""}));
}

}  // namespace
}  // namespace velkaro
