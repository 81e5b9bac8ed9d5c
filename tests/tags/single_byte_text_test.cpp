// Text without an encoding of its own (ID3v1 fields, ID3v2 text under
// encoding 0): real titles and names in ISO-8859-1 and in code page 936 are
// each read as what they are, and an ID3v1 tag is written in the encoding
// other players read for its text.
#include <gtest/gtest.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/tag_text.h"

namespace velkaro {
namespace {

using namespace test;

// Titles, artists and albums as European taggers wrote them: ISO-8859-1.
const char* const kLatin1[] = {
    "Björk Guðmundsdóttir",
    "Ça va très bien",
    "Sigur Rós",
    "Größe",
    "Ágætis byrjun",
    "Señor",
    "Mötley Crüe",
    "Blue Öyster Cult",
    "Hüsker Dü",
    "Céline Dion",
    "Françoise Hardy",
    "Édith Piaf",
    "Ménage à trois",
    "Café del Mar",
    "Jóhann Jóhannsson",
    "Für Elise",
    "Mädchen in Uniform",
    "Los Niños Héroes",
    "São Paulo",
    "Coração Selvagem",
    "Canção do Mar",
    "Ólafur Arnalds",
    "Röyksopp",
    "Sinéad O'Connor",
    "Déjà vu",
    "Les Misérables",
    "Tiësto",
    "Beyoncé",
    "AÇÃO E REAÇÃO",
    "Kärleken är",
    "Smörgåsbord",
    "Æon Flux",
    "Ærø",
    "Øresund",
    "Mañana",
    "Über alles",
    "Où est la plage",
    "Naïve",
    "Þórður",
    "Señorita Bonita",
    "Straße der Lieder",
    "Ñandú",
    "Müßiggang",
};

// The same from old Chinese players: code page 936 bytes.
const char* const kChinese[] = {
    "晴天",
    "周杰伦",
    "七里香",
    "稻香",
    "青花瓷",
    "王菲",
    "红豆",
    "邓丽君",
    "月亮代表我的心",
    "甜蜜蜜",
    "张学友",
    "吻别",
    "刘德华",
    "忘情水",
    "孙燕姿",
    "遇见",
    "陈奕迅",
    "十年",
    "林俊杰",
    "江南",
    "五月天",
    "倔强",
    "蔡依林",
    "日不落",
    "梁静茹",
    "勇气",
    "李宗盛",
    "山丘",
    "朴树",
    "平凡之路",
    "许巍",
    "那英",
    "征服",
    "最熟悉的陌生人",
    "Jay Chou 周杰伦",
    "S.H.E 不想长大",
    "F4 流星雨",
    "MC天佑",
    "A面",
    "第1首",
    "《七里香》",
    "张惠妹 - 听海",
    "Beyond 海阔天空",
    "角落之歌",
    "休闲音乐",
};

// A UTF-8 source text as ISO-8859-1 bytes (all of its characters fit).
std::string Latin1Of(const std::string& utf8) {
  std::string out;
  for (char16_t u : U16(utf8)) out.push_back(static_cast<char>(u));
  return out;
}

TEST(SingleByteText, RealTitlesReadAsTheirLanguage) {
  EXPECT_GE(std::size(kLatin1), 30u);
  EXPECT_GE(std::size(kChinese), 30u);
  for (const char* t : kLatin1) EXPECT_EQ(SingleByteText(Latin1Of(t)), Gb(t)) << t;
  for (const char* t : kChinese) EXPECT_EQ(SingleByteText(Gb(t)), Gb(t)) << t;
}

TEST(SingleByteText, InId3v2FramesAndId3v1Fields) {
  for (const char* t : kLatin1) {
    std::string bytes = Latin1Of(t);
    Id3v2Tag v2;
    ASSERT_TRUE(ParseId3v2Tag(Tag(3, Frame23("TPE1", Latin1(bytes))), v2));
    EXPECT_EQ(v2.artist, Gb(t)) << t;
    if (bytes.size() > 30) continue;
    Id3v1Tag v1;
    ASSERT_TRUE(ParseId3v1(V1Block(bytes, "", "", "", "", 0, 0, 0), v1));
    EXPECT_EQ(v1.title, Gb(t)) << t;
  }
  for (const char* t : kChinese) {
    Id3v2Tag v2;
    ASSERT_TRUE(ParseId3v2Tag(Tag(3, Frame23("TPE1", Latin1(Gb(t)))), v2));
    EXPECT_EQ(v2.artist, Gb(t)) << t;
    Id3v1Tag v1;
    ASSERT_TRUE(ParseId3v1(V1Block(Gb(t), "", "", "", "", 0, 0, 0), v1));
    EXPECT_EQ(v1.title, Gb(t)) << t;
  }
}

TEST(SingleByteText, TheRuleAtItsEdges) {
  struct Case {
    std::string bytes;
    bool gbk;
  } cases[] = {
      {"\xC4\xE3\xBA\xC3", true},   // 你好: frequent characters
      {"\xA1\xB6\xA1\xB7", true},   // 《》: symbols count
      {"\xF6\xDF", false},          // öß: a pair, but of rare characters only
      {"\xC4\xE3\xBA", false},      // an odd run
      {"\x81\x40\xC4\xE3", false},  // a GBK character outside GB2312
      {"A\xC7\xC3O", false},        // ÇÃ between upper-case letters
      {"A\xC3\xE6", true},          // A面
      {"plain", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeGbk(c.bytes), c.gbk) << c.bytes;
}

TEST(SingleByteText, Id3v1IsWrittenInLatin1WhenItFits) {
  for (const char* t : kLatin1) {
    std::string block = BuildId3v1Block(Gb(t), "", "", "", "", "", 17);
    std::string latin1 = Latin1Of(t).substr(0, 30);
    EXPECT_EQ(block.substr(3, latin1.size()), latin1) << t;
    Id3v1Tag back;
    ASSERT_TRUE(ParseId3v1(block, back));
    EXPECT_EQ(back.title, Gb(t).substr(0, Gb(t).size() == latin1.size() ? std::string::npos : back.title.size())) << t;
  }
  for (const char* t : kChinese) {
    std::string block = BuildId3v1Block(Gb(t), "", "", "", "", "", 17);
    EXPECT_EQ(block.substr(3, Gb(t).size()), Gb(t)) << t;
  }
  // A 30-character Latin-1 title fits its 30 bytes although it is longer in GB18030.
  const std::string longTitle = "Ça va très bien, Mère Thérèse!";
  Id3v1Tag back;
  ASSERT_TRUE(ParseId3v1(BuildId3v1Block(Gb(longTitle), "", "", "", "", "", 0), back));
  EXPECT_EQ(back.title, Gb(longTitle));
}

TEST(SingleByteText, CorpusFilesInBothLanguages) {
  const std::string corpus = "/work/shared/testdata/id3/";
  FileTags latin1 = ReadFileTags(DiskPath(corpus + "tinytag-id3v1-latin1.mp3"));
  FileTags chinese = ReadFileTags(DiskPath(corpus + "tinytag-chinese_id3.mp3"));
  if (!latin1.opened || !chinese.opened) GTEST_SKIP() << "no shared test data at " << corpus;
  EXPECT_EQ(latin1.id3v1.artist, Gb("Björk"));
  EXPECT_EQ(chinese.id3v2.title, Gb("角落之歌"));
  EXPECT_EQ(chinese.id3v2.artist, Gb("苏云"));
}

}  // namespace
}  // namespace velkaro
