#include "platform/chinese_script.h"

#include <gtest/gtest.h>

#include <opencc.h>

#include <cstring>
#include <fstream>

#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace velkaro {
namespace {

constexpr auto kS = ChineseScript::Simplified;
constexpr auto kT = ChineseScript::Traditional;
constexpr auto kTw = ChineseScript::Taiwan;
constexpr auto kHk = ChineseScript::HongKong;

struct Pair {
  const char* from;
  ChineseScript to;
  const char* expected;
};

TEST(ChineseScript, ConvertsByWordWithOpenCcTables) {
  ASSERT_TRUE(ChineseConverterReady(kT));
  const Pair pairs[] = {
      // Characters decided by their word.
      {"头发", kT, "頭髮"},
      {"发财", kT, "發財"},
      {"干杯", kT, "乾杯"},
      {"乾隆", kT, "乾隆"},
      {"面条", kT, "麪條"},
      {"面条", kTw, "麵條"},
      {"后来", kT, "後來"},
      {"周杰伦 - 晴天", kT, "周杰倫 - 晴天"},
      // The variants of each region.
      {"台湾", kT, "臺灣"},
      {"台湾", kHk, "台灣"},
      {"里面", kTw, "裡面"},
      {"里面", kHk, "裏面"},
      {"着急", kTw, "著急"},
      {"为什么", kTw, "為什麼"},
      {"为什么", kT, "爲什麼"},
      // Back to Simplified.
      {"頭髮", kS, "头发"},
      {"乾杯", kS, "干杯"},
      {"乾隆", kS, "乾隆"},
      {"周杰倫 - 晴天", kS, "周杰伦 - 晴天"},
      {"裡面", kS, "里面"},
      {"眾", kS, "众"},
      // Text that is not Chinese stays.
      {"Live (2004) 01.mp3", kT, "Live (2004) 01.mp3"},
      {"", kT, ""},
      {"ありがとう", kS, "ありがとう"},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.from) + " -> " + ChineseScriptCliName(p.to));
    EXPECT_EQ(ConvertChineseUtf8(p.from, p.to, nullptr), p.expected);
    // The GB18030 path gives the same.
    EXPECT_EQ(ConvertChinese(Gb(p.from), p.to, nullptr), Gb(p.expected));
  }
}

// Names are converted run by run between ASCII characters, each run once:
// the result must be what OpenCC gives for the whole text, asked again and
// again (the second time from the runs already converted).
TEST(ChineseScript, RunByRunGivesWhatOpenCcGivesForTheWholeText) {
  const char* texts[] = {
      "头发乱了 - 干杯 (Live).mp3", "周杰伦 - 晴天 (2).mp3", "乾隆 1736 年 头发", "U盘 SQL注入 PN结.txt",
      "里面 为什么 着急 台湾 面条", "後來 頭髮 乾杯 裡面.flac", "头 发", "头发头发头发 a 头发", "音乐会/重庆森林",
  };
  const struct {
    ChineseScript to;
    const char* config;
  } conversions[] = {{kS, "t2s.json"}, {kT, "s2t.json"}, {kTw, "s2tw.json"}, {kHk, "s2hk.json"}};
  for (const auto& c : conversions) {
    opencc_t whole = opencc_open(c.config);
    ASSERT_NE(whole, reinterpret_cast<opencc_t>(-1)) << c.config;
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(text) + " -> " + c.config);
      char* expected = opencc_convert_utf8(whole, text, std::strlen(text));
      ASSERT_NE(expected, nullptr);
      for (int time = 0; time < 2; ++time) EXPECT_EQ(ConvertChineseUtf8(text, c.to, nullptr), expected);
      opencc_convert_utf8_free(expected);
    }
    opencc_close(whole);
  }
}

TEST(ChineseScript, LegacyBytesInANameStay) {
  // A legacy name's byte stands as U+F0000 + byte: no table knows it.
  const std::string legacy = *Utf8ToGb18030("\xF3\xB0\x82\xB0") + Gb("头发");
  EXPECT_EQ(ConvertChinese(legacy, kT, nullptr), *Utf8ToGb18030("\xF3\xB0\x82\xB0") + Gb("頭髮"));
}

TEST(ChineseScript, CorrectionsComeFirstAndStandAsGiven) {
  std::vector<std::string> problems;
  const ChineseCorrections table = ChineseCorrections::Parse(
      "# variants OpenCC leaves\n"
      "讃 赞 s\n"
      "擡\t抬\n"
      "妳 你 s,hk   # only where 妳 is not written\n"
      "头发 头髮 t\n"
      "bad line with four words\n"
      "x y z\n",
      &problems);
  ASSERT_EQ(table.pairs().size(), 4u);
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("line 6"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("line 7"), std::string::npos) << problems[1];
  const Pair pairs[] = {
      {"讃美诗", kS, "赞美诗"},
      {"讃美", kT, "讃美"},         // the pair is for s only
      {"擡头", kS, "抬头"},
      {"擡頭", kT, "抬頭"},         // for every script; OpenCC converts the rest
      {"妳好", kS, "你好"},
      {"妳好", kTw, "妳好"},
      {"头发很长", kT, "头髮很長"},  // the replacement stays, though OpenCC would change it
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.from) + " -> " + ChineseScriptCliName(p.to));
    EXPECT_EQ(ConvertChineseUtf8(p.from, p.to, &table), p.expected);
  }
}

TEST(ChineseScript, TheLongestCorrectionWins) {
  const ChineseCorrections table = ChineseCorrections::Parse("甲 A\n甲乙 B\n");
  EXPECT_EQ(ConvertChineseUtf8("甲乙甲", kS, &table), "BA");
}

TEST(ChineseScript, CorrectionsFileIsReadAgainWhenItChanges) {
  test::TempFolder folder;
  const std::string file = folder.path() + kChineseCorrectionsFile;
  EXPECT_TRUE(ReadChineseCorrections(file)->empty());  // no file: no corrections
  std::ofstream(file) << "\xEF\xBB\xBF妳 你\n";  // a byte order mark is no part of the text
  auto first = ReadChineseCorrections(file);
  ASSERT_EQ(first->pairs().size(), 1u);
  EXPECT_EQ(first->pairs()[0].from, "妳");
  EXPECT_EQ(ReadChineseCorrections(file), first);  // unchanged: the same table
  std::ofstream(file) << "妳 你\n擡 抬\n";
  EXPECT_EQ(ReadChineseCorrections(file)->pairs().size(), 2u);
}

TEST(ChineseScript, CliNamesAndLabels) {
  for (ChineseScript s : kChineseScripts) EXPECT_EQ(ParseChineseScript(ChineseScriptCliName(s)), s);
  EXPECT_EQ(ParseChineseScript("zh"), std::nullopt);
  EXPECT_STREQ(ChineseScriptLabel(kTw), "繁體（台灣）");
}

}  // namespace
}  // namespace velkaro
