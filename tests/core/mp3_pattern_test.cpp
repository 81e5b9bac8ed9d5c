#include "core/mp3_pattern.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace velkaro {
namespace {

// The parsed pattern spelled out: each reference as {k}, separators as they are.
std::string Spell(const Mp3Pattern& p) {
  std::string out;
  for (size_t j = 0; j < p.fields.size(); ++j) {
    out += p.separators[j];
    if (p.fields[j] == 0) break;
    out += "{" + std::to_string(p.fields[j]) + "}";
  }
  return out;
}

TEST(Mp3Pattern, ScansReferencesAsThePatternBoxDoes) {
  struct Case {
    std::string pattern, spelled;
  } cases[] = {
      {"#1-#2", "{1}-{2}"},   {"#1-#3-#5-#2-#4", "{1}-{3}-{5}-{2}-{4}"},
      {"#12", "{1}{2}"},                        // digits after a reference are references too
      {"#16x", "{1}{6}x"},    {"#7", "#7"},     // not a field
      {"#a#0# 1", "#a#0# 1"}, {"##1", "#{1}"},  // only the last "#" of a run is the marker
      {"#1#", "{1}#"},        {"[#6] #2", "[{6}] {2}"},
      {"live", "live"},       {"#4. #2", "{4}. {2}"},
      {"#1x2", "{1}x2"},  // a literal byte ends the run of digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto p = ParseMp3Pattern(c.pattern);
    ASSERT_TRUE(p);
    EXPECT_EQ(Spell(*p), c.spelled);
    ASSERT_EQ(p->fields.size(), p->separators.size());
  }
  EXPECT_FALSE(ParseMp3Pattern(""));
}

TEST(Mp3Pattern, GrowsSoThatAnEndingZeroFollowsTheLastReference) {
  struct Case {
    std::string pattern;
    int references;
  } cases[] = {
      {"#1#2#3#4#5", 5},
      {"#1#2#3#4#5#6", 6},
      {"-#1-#2-#3-#4-#5-#6-#1-", 7},
      {"#123456123456123", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto p = ParseMp3Pattern(c.pattern);
    ASSERT_TRUE(p);
    ASSERT_GT(p->fields.size(), static_cast<size_t>(c.references));
    for (int k = 0; k < c.references; ++k) EXPECT_NE(p->fields[k], 0);
    EXPECT_EQ(p->fields[c.references], 0);
  }
  EXPECT_EQ(Spell(*ParseMp3Pattern("-#1-#2-#3-#4-#5-#6-#1-")), "-{1}-{2}-{3}-{4}-{5}-{6}-{1}-");
}

TEST(Mp3Pattern, ReferenceLineNamesTheFields) {
  struct Case {
    std::string pattern, shown;
  } cases[] = {
      {"#1-#2", "艺术家-歌曲名"},
      {"#1-#3-#5-#2-#4", "艺术家-专辑-年代-歌曲名-音轨"},
      {"[#6]", "[流派]"},
      {"#12", "艺术家2"},
      {"#7", "#7"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Mp3ReferenceText(c.pattern), Gb(c.shown)) << c.pattern;
}

TEST(Mp3Pattern, LongPatternKeepsItsLastCharacter) {
  const std::string p48(48, 'a');
  std::string cut = CutMp3Pattern(p48 + "-#3");
  EXPECT_EQ(cut, std::string(48, 'a') + "-3");  // the "#" is gone
  EXPECT_EQ(CutMp3Pattern(std::string(50, 'b')), std::string(50, 'b'));
  // A two-byte character across the cut goes whole, so no half character is left.
  std::string chinese = std::string(48, 'a') + Gb("中") + "xyz";
  std::string cutChinese = CutMp3Pattern(chinese);
  EXPECT_EQ(cutChinese, std::string(48, 'a') + "z");
  EXPECT_TRUE(IsValidGb18030(cutChinese));
  std::string endsChinese = std::string(47, 'a') + "xyz" + Gb("歌");
  EXPECT_EQ(CutMp3Pattern(endsChinese), std::string(47, 'a') + "x" + Gb("歌"));
}

TEST(Mp3Pattern, FieldButtonsAppendReferences) {
  std::string p = AppendMp3Field("", 2);
  EXPECT_EQ(p, "#2");
  EXPECT_EQ(AppendMp3Field(p, 1), "#2-#1");
  EXPECT_EQ(Mp3Presets()[3].pattern, "#1-#3-#5-#2-#4");
}

}  // namespace
}  // namespace velkaro
