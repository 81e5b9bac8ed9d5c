/*
 * Checks how Chinese text becomes pinyin. PinyinOfRun reads a run of code points into syllables,
 * and PinyinUtf8 and Pinyin rewrite whole names in UTF-8 or GB18030 with a chosen style and
 * separator. HasPinyin tells which characters have a reading. A hand-collected word table is
 * scored against a 95% floor, while the named examples, surname cases, style cases and
 * pass-through cases must read exactly. The two local helpers decode UTF-8 into code points and
 * join the syllables with single spaces, so each expectation is a plain string.
 */
#include "platform/pinyin.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace velkaro {
namespace {

// Reads the input as well-formed UTF-8 without checking it: the lead byte gives the length and its
// marker bits are masked off, then each continuation byte adds six bits. For "é", bytes C3 A9: C3
// is below E0, so n is 2; C3 & 0x1F is 3; and (3 << 6) | (A9 & 0x3F) gives U+00E9.
std::u32string Run(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// Puts a single space between syllables and none before the first, so 银行 becomes "yin hang" and a
// run with no syllables gives an empty string.
std::string Syllables(std::string_view word) {
  std::string joined;
  for (const std::string& s : PinyinOfRun(Run(word))) joined += (joined.empty() ? "" : " ") + s;
  return joined;
}

// One table entry: the text, its expected space-separated reading, and whether it counts toward
// the polyphonic tally.
struct Word {
  const char* word;
  const char* reading;
  bool polyphonic;  // holds a character whose reading depends on its word or its use as a surname
};

// Collected by hand: everyday words, place names, singers and song titles.
// The readings are the dictionaries' (现代汉语词典), not the table's.
constexpr Word kWords[] = {
    {"银行", "yin hang", true},        {"长城", "chang cheng", true},     {"重庆", "chong qing", true},
    {"音乐", "yin yue", true},         {"行走", "xing zou", true},        {"还是", "hai shi", true},
    {"会计", "kuai ji", true},         {"长大", "zhang da", true},        {"重要", "zhong yao", true},
    {"重复", "chong fu", true},        {"快乐", "kuai le", true},         {"睡觉", "shui jiao", true},
    {"觉得", "jue de", true},          {"便宜", "pian yi", true},         {"方便", "fang bian", true},
    {"调查", "diao cha", true},        {"空调", "kong tiao", true},       {"朝代", "chao dai", true},
    {"头发", "tou fa", true},          {"还钱", "huan qian", true},       {"爱好", "ai hao", true},
    {"首都", "shou du", true},         {"人参", "ren shen", true},        {"背包", "bei bao", true},
    {"目的", "mu di", true},           {"乐器", "yue qi", true},          {"出差", "chu chai", true},
    {"差不多", "cha bu duo", true},    {"教书", "jiao shu", true},        {"着急", "zhao ji", true},
    {"行业", "hang ye", true},         {"传记", "zhuan ji", true},        {"传说", "chuan shuo", true},
    {"成长", "cheng zhang", true},     {"的确", "di que", true},          {"多少", "duo shao", true},
    {"少年", "shao nian", true},       {"大夫", "dai fu", true},          {"曾经", "ceng jing", true},
    {"单位", "dan wei", true},         {"薄荷", "bo he", true},           {"角色", "jue se", true},
    {"干部", "gan bu", true},          {"了解", "liao jie", true},        {"处理", "chu li", true},
    {"种子", "zhong zi", true},        {"种地", "zhong di", true},        {"模样", "mu yang", true},
    {"强大", "qiang da", true},        {"勉强", "mian qiang", true},      {"调整", "tiao zheng", true},
    {"银行卡", "yin hang ka", true},   {"音乐会", "yin yue hui", true},   {"曾志伟", "zeng zhi wei", true},
    {"单田芳", "shan tian fang", true}, {"曾国藩", "zeng guo fan", true}, {"解晓东", "xie xiao dong", true},
    {"查良镛", "zha liang yong", true}, {"銀行", "yin hang", true},       {"長城", "chang cheng", true},
    {"音樂", "yin yue", true},         {"還是", "hai shi", true},
    {"周杰伦", "zhou jie lun", false}, {"王菲", "wang fei", false},       {"邓丽君", "deng li jun", false},
    {"林俊杰", "lin jun jie", false},  {"陈奕迅", "chen yi xun", false},   {"张学友", "zhang xue you", false},
    {"刘德华", "liu de hua", false},   {"孙燕姿", "sun yan zi", false},   {"晴天", "qing tian", false},
    {"稻香", "dao xiang", false},      {"七里香", "qi li xiang", false},  {"北京", "bei jing", false},
    {"上海", "shang hai", false},      {"天安门", "tian an men", false},  {"周杰倫", "zhou jie lun", false},
    {"月亮代表我的心", "yue liang dai biao wo de xin", true},
    {"绿色", "lv se", false},          {"女儿", "nv er", false},
};

// Scores the table as a whole rather than requiring every word, and lists each miss as
// word=reading so a drop shows what changed.
TEST(Pinyin, WordTableAccuracy) {
  int right = 0, polyphonic = 0, polyphonicRight = 0;
  std::string misses;
  for (const Word& w : kWords) {
    const std::string got = Syllables(w.word);
    const bool ok = got == w.reading;
    right += ok;
    polyphonic += w.polyphonic;
    polyphonicRight += ok && w.polyphonic;
    if (!ok) misses += std::string(" ") + w.word + "=" + got;
  }
  const int total = static_cast<int>(std::size(kWords));
  // The figures the README states; a table that reads worse fails here.
  std::printf("pinyin word table: %d / %d right, polyphonic %d / %d; misses:%s\n", right, total, polyphonicRight,
              polyphonic, misses.c_str());
  // These floors keep the ratio from being met by a smaller or less polyphonic table.
  EXPECT_GE(total, 60);
  EXPECT_GE(polyphonic, 30);
  // The comparison stays in integers so nothing rounds: with 80 entries, 76 right gives 7600
  // against 7600 and passes, while 75 fails.
  EXPECT_GE(right * 100, total * 95) << misses;
}

// Unlike the table, these words must all read exactly.
TEST(Pinyin, TheExamplesReadExactly) {
  const std::pair<const char*, const char*> words[] = {
      {"银行", "yin hang"}, {"长城", "chang cheng"}, {"重庆", "chong qing"}, {"音乐", "yin yue"},
      {"行走", "xing zou"}, {"还是", "hai shi"},     {"曾志伟", "zeng zhi wei"}, {"单田芳", "shan tian fang"},
  };
  for (const auto& [word, reading] : words) EXPECT_EQ(Syllables(word), reading) << word;
}

// Surname readings, such as zeng for 曾 and shan for 单, apply only to short runs that are not known
// words; a known word or a long run keeps the common reading.
TEST(Pinyin, SurnamesOnlyInShortRunsThatAreNoWord) {
  EXPECT_EQ(Syllables("曾经"), "ceng jing");          // a word
  EXPECT_EQ(Syllables("单曲"), "dan qu");             // a word
  EXPECT_EQ(Syllables("曾经沧海难为水"), "ceng jing cang hai nan wei shui");
  EXPECT_EQ(Syllables("单"), "dan");                  // alone: its usual reading
}

// Full capitalises each syllable and Initials keeps only its first letter. The separator goes only
// between syllables of one Chinese run, never next to the other characters, which are copied
// unchanged.
TEST(Pinyin, StylesAndSeparator) {
  struct Case {
    const char* text;
    PinyinStyle style;
    const char* separator;
    const char* expected;
  } cases[] = {
      {"周杰伦", PinyinStyle::Full, "", "ZhouJieLun"},
      {"周杰伦", PinyinStyle::Initials, "", "ZJL"},
      {"周杰伦", PinyinStyle::Full, " ", "Zhou Jie Lun"},
      {"周杰伦", PinyinStyle::Initials, ".", "Z.J.L"},
      {"周杰伦 - 晴天.mp3", PinyinStyle::Full, "", "ZhouJieLun - QingTian.mp3"},
      {"周杰伦 - 晴天.mp3", PinyinStyle::Full, "_", "Zhou_Jie_Lun - Qing_Tian.mp3"},
      {"01.七里香(Live).flac", PinyinStyle::Full, "", "01.QiLiXiang(Live).flac"},
      {"Jay周杰伦", PinyinStyle::Full, "", "JayZhouJieLun"},
      {"绿色", PinyinStyle::Full, "", "LvSe"},
      // Other characters stay: kana, full-width forms, Chinese punctuation.
      {"晴天，ありがとう！", PinyinStyle::Full, "", "QingTian，ありがとう！"},
      {"plain.txt", PinyinStyle::Full, "-", "plain.txt"},
      {"", PinyinStyle::Initials, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PinyinUtf8(c.text, {c.style, c.separator}), c.expected);
    // Runs the same cases through GB18030 bytes, converting both the input and the expected text,
    // so the two entry points must agree.
    EXPECT_EQ(Pinyin(Gb(c.text), {c.style, c.separator}), Gb(c.expected));
  }
}

TEST(Pinyin, CharactersOnlyIcuReadsAreRead) {
  // 㐀 (U+3400, extension A) is not in the word dictionary; ICU's Han-Latin reads it.
  EXPECT_TRUE(HasPinyin(U'㐀'));
  EXPECT_FALSE(Syllables("㐀").empty());
  // HasPinyin answers per character, and kana and ASCII have no reading.
  EXPECT_FALSE(HasPinyin(U'あ'));
  EXPECT_FALSE(HasPinyin(U'A'));
}

TEST(Pinyin, LegacyBytesInANameStay) {
  // The optional from Utf8ToGb18030 is dereferenced because this test relies on the sequence
  // converting.
  const std::string legacy = *Utf8ToGb18030("\xF3\xB0\x82\xB0");
  // Bytes with no reading are copied through unchanged, and the Chinese text after them is still
  // converted.
  EXPECT_EQ(Pinyin(legacy + Gb("晴天"), {}), legacy + "QingTian");
}

}  // namespace
}  // namespace velkaro
