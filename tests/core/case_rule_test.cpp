/*
 * Checks ApplyCaseRule on one-name lists, comparing each new name with an expected name, and
 * checks CaseFirstLetter on plain strings. Separate case modes apply to the main name and to the
 * extension. An optional width mode is applied before the case.
 */
#include "core/case_rule.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/list_of.h"

namespace velkaro {
namespace {

using test::AppendNames;

constexpr auto kUpper = CaseMode::Upper;
constexpr auto kLower = CaseMode::Lower;
constexpr auto kFirstUpper = CaseMode::FirstUpper;
constexpr auto kFirstLower = CaseMode::FirstLower;
constexpr auto kKeep = CaseMode::Keep;

struct Case {
  std::string old;  // UTF-8
  CaseMode name, ext;
  std::string expected;  // UTF-8
  // Width defaults to Keep, so most rows leave character widths alone.
  WidthMode width = WidthMode::Keep;
};

void Check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old);
    RenameList list;
    AppendNames(list, {c.old});
    // A count of 1 limits the rule to the single row.
    ApplyCaseRule(list, 1, {c.name, c.ext, c.width});
    EXPECT_EQ(list.item(0).newName, Gb(c.expected.c_str()));
  }
}

TEST(CaseRule, ExampleTable) {
  // FirstUpper capitalises the first letter, not the first character: in "01 track" the digits are
  // passed over and t becomes T.
  Check({
      {"My Song.Mp3", kUpper, kUpper, "MY SONG.MP3"},
      {"my song.MP3", kFirstUpper, kLower, "My song.mp3"},
      {"01 track.mp3", kFirstUpper, kLower, "01 Track.mp3"},
      {"ABC.Txt", kFirstLower, kFirstLower, "aBC.txt"},
      {"2019.mp3", kFirstUpper, kFirstUpper, "2019.Mp3"},
      {"README", kLower, kUpper, "readme"},
  });
}

TEST(CaseRule, DefaultOptionsUpperCaseEverything) {
  RenameList list;
  AppendNames(list, {"a b.txt", "Mixed.Case.Jpg"});
  // Default options upper-case both parts, as the two names show.
  ApplyCaseRule(list, 2, CaseRuleOptions{});
  EXPECT_EQ(test::NewNames(list, 2), (std::vector<std::string>{"A B.TXT", "MIXED.CASE.JPG"}));
}

TEST(CaseRule, PartsWithoutLettersOrWithoutExtension) {
  // Parts without letters stay as they are. .htaccess has an empty main name, so only its
  // extension is capitalised. name. has an empty extension, and README has no dot, so its
  // extension mode has nothing to act on.
  Check({
      {"2019 - 01.mp3", kFirstUpper, kLower, "2019 - 01.mp3"},
      {"(1).x", kFirstLower, kUpper, "(1).X"},
      {"歌曲.mp3", kFirstUpper, kFirstUpper, "歌曲.Mp3"},
      {".htaccess", kUpper, kFirstUpper, ".Htaccess"},
      {"README", kFirstLower, kUpper, "rEADME"},
      {"name.", kUpper, kFirstUpper, "NAME."},
      {"a.1", kUpper, kFirstUpper, "A.1"},
  });
}

TEST(CaseRule, MultiByteCharactersStayWhole) {
  // "癮" is B0 61 and "癆" is B0 41: their second bytes lie in the ASCII letter range.
  Check({
      {"癮abc.txt", kFirstUpper, kLower, "癮Abc.txt"},
      {"癆ABC.txt", kFirstLower, kLower, "癆aBC.txt"},
      {"癮.癆", kFirstUpper, kFirstLower, "癮.癆"},
      {"癮歌a.mp3", kUpper, kUpper, "癮歌A.MP3"},
      {"癆歌A.MP3", kLower, kLower, "癆歌a.mp3"},
  });
}

TEST(CaseRule, KeepLeavesItsPartAsItIs) {
  // Keep leaves its own part untouched while the other part still changes.
  Check({
      {"My Song.Mp3", kKeep, kLower, "My Song.mp3"},
      {"My Song.Mp3", kUpper, kKeep, "MY SONG.Mp3"},
      {"My Song.Mp3", kKeep, kKeep, "My Song.Mp3"},
      {"README", kKeep, kUpper, "README"},
  });
}

TEST(CaseRule, WidthChangesBothPartsBeforeTheirCase) {
  constexpr auto kHalf = WidthMode::Half;
  constexpr auto kFull = WidthMode::Full;
  Check({
      {"ＡＢＣ１２３.mp3", kKeep, kKeep, "ABC123.mp3", kHalf},
      {"晴天（Ｌｉｖｅ）.ＭＰ３", kKeep, kKeep, "晴天(Live).MP3", kHalf},
      {"周杰伦　稻香.mp3", kKeep, kKeep, "周杰伦 稻香.mp3", kHalf},
      // Half width first, so the letters it gives take the case.
      {"ＡＢＣ.ＭＰ３", kLower, kLower, "abc.mp3", kHalf},
      {"ｍｙ ｓｏｎｇ.txt", kFirstUpper, kKeep, "My song.txt", kHalf},
      // The extension's dot stays a dot; a dot inside the main name widens.
      {"a.b.mp3", kKeep, kKeep, "ａ．ｂ.ｍｐ３", kFull},
      {"Live 1.mp3", kKeep, kKeep, "Ｌｉｖｅ　１.ｍｐ３", kFull},
      {"README", kKeep, kKeep, "ＲＥＡＤＭＥ", kFull},
      // Upper case applies to ASCII letters only: full-width letters keep their case.
      {"abc.mp3", kUpper, kUpper, "ａｂｃ.ｍｐ３", kFull},
      {"ａｂｃ.mp3", kUpper, kKeep, "ａｂｃ.mp3", WidthMode::Keep},
  });
}

TEST(CaseFirstLetter, ConvertsOnlyTheFirstLetter) {
  // An empty string comes back empty. Leading non-letters are passed over, only the first letter
  // found changes, and a string with no letter is returned unchanged.
  EXPECT_EQ(CaseFirstLetter("", true), "");
  EXPECT_EQ(CaseFirstLetter("abc", true), "Abc");
  EXPECT_EQ(CaseFirstLetter("ABC", false), "aBC");
  EXPECT_EQ(CaseFirstLetter("--x", true), "--X");
  EXPECT_EQ(CaseFirstLetter("123", true), "123");
  // A four-byte character is stepped over whole.
  EXPECT_EQ(CaseFirstLetter(Gb("😀") + "q", true), Gb("😀") + "Q");
}

}  // namespace
}  // namespace velkaro
