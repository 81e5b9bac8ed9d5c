// Text without an encoding of its own (ID3v1 fields, ID3v2 text under
// encoding 0): real titles and names in ISO-8859-1, GBK, Big5 and UTF-8 are
// each read as what they are, in every field alike, under the automatic
// reading or the chosen code page; and an ID3v1 tag is written so that it
// reads back as written.
#include <gtest/gtest.h>
#include <iconv.h>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/legacy_bytes.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/tag_text.h"
#include "tags/tag_update.h"
#include "text/characters.h"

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

// The fields of a tag whose TIT2, TPE1 and COMM frames and ID3v1 title,
// artist and comment all hold the same bytes under encoding 0.
struct EveryField {
  std::vector<std::string> texts;  // v2 title, artist, comment; v1 title, artist, comment
  FieldReadings v2Read, v1Read;
};

EveryField ReadEveryField(const std::string& bytes, CodePage choice = CodePage::Auto) {
  EveryField out;
  Id3v2Tag v2;
  EXPECT_TRUE(ParseId3v2Tag(Tag(3, Frame23("TIT2", Latin1(bytes)) + Frame23("TPE1", Latin1(bytes)) +
                                       Frame23("COMM", std::string("\0eng\0", 5) + bytes)),
                            v2, choice, &out.v2Read));
  Id3v1Tag v1;
  EXPECT_TRUE(ParseId3v1(V1Block(bytes, bytes, "", "", bytes, 0, 0, 0), v1, choice, &out.v1Read));
  out.texts = {v2.title, v2.artist, v2.comment, v1.title, v1.artist, v1.comment};
  return out;
}

// No reading may hand C1 control characters or private-use characters to the window.
bool HasControlOrPrivateUse(const std::string& gb) {
  const std::optional<std::string> utf8 = Gb18030ToUtf8(gb);
  if (!utf8) return true;
  for (size_t i = 0; i < utf8->size();) {
    char32_t c = 0;
    const size_t len = Utf8CharAt(*utf8, i, c);
    if (len == 0) return true;
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF)) return true;
    i += len;
  }
  return false;
}

TEST(LegacyTagText, RealTitlesReadAsTheirLanguage) {
  EXPECT_GE(std::size(kLatin1), 30u);
  EXPECT_GE(std::size(kChinese), 30u);
  for (const char* t : kLatin1) EXPECT_EQ(LegacyFieldText(Latin1Of(t), CodePage::Auto), Gb(t)) << t;
  for (const char* t : kChinese) EXPECT_EQ(LegacyFieldText(Gb(t), CodePage::Auto), Gb(t)) << t;
}

TEST(LegacyTagText, InId3v2FramesAndId3v1Fields) {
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

// Big5 from Taiwanese and Hong Kong players, UTF-8 from taggers that wrote it
// under encoding 0, GBK beyond GB2312: each reads as itself in every field,
// says which code page it was read as, and never turns into mojibake with
// control characters.
TEST(LegacyTagText, EachCodePageReadsAsItselfInEveryField) {
  struct Case {
    std::string utf8;
    const char* iconvName;
    CodePage used;
  };
  const std::vector<Case> cases = {
      {"周杰倫", "CP950", CodePage::Big5},
      {"晴天", "CP950", CodePage::Big5},
      {"周杰倫 - 晴天", "CP950", CodePage::Big5},
      {"周杰伦", "UTF-8", CodePage::Utf8},
      {"Björk", "UTF-8", CodePage::Utf8},
      {"陶喆", "CP936", CodePage::Gbk},
      {"王堃", "CP936", CodePage::Gbk},
      {"黄霑", "CP936", CodePage::Gbk},
      {"陶喆 - 爱很简单", "CP936", CodePage::Gbk},
      {"Sigur Rós", "ISO-8859-1", CodePage::Latin1},
  };
  for (const Case& c : cases) {
    const EveryField got = ReadEveryField(Encode(c.utf8, c.iconvName));
    for (const std::string& text : got.texts) {
      EXPECT_EQ(text, Gb(c.utf8)) << c.utf8 << " in " << c.iconvName;
      EXPECT_FALSE(HasControlOrPrivateUse(text)) << c.utf8;
    }
    for (TagField f : {TagField::Title, TagField::Artist, TagField::Comment}) {
      EXPECT_EQ(got.v2Read[IndexOf(f)].used, c.used) << c.utf8;
      EXPECT_EQ(got.v1Read[IndexOf(f)].used, c.used) << c.utf8;
    }
    EXPECT_EQ(got.v2Read[IndexOf(TagField::Album)].used, CodePage::Auto) << "no frame, no reading";
  }
}

TEST(LegacyTagText, AChosenCodePageReadsEveryField) {
  const std::string big5 = Encode("晴天", "CP950");
  EXPECT_EQ(ReadEveryField(big5, CodePage::Big5).texts, std::vector<std::string>(6, Gb("晴天")));
  // The user's choice stands, even where the guess would read otherwise.
  EXPECT_EQ(ReadEveryField(big5, CodePage::Gbk).texts, std::vector<std::string>(6, Gb("锤ぱ")));
  const EveryField shiftJis = ReadEveryField(Encode("宇多田ヒカル", "CP932"), CodePage::ShiftJis);
  EXPECT_EQ(shiftJis.texts, std::vector<std::string>(6, Gb("宇多田ヒカル")));
  EXPECT_EQ(shiftJis.v1Read[IndexOf(TagField::Title)].used, CodePage::ShiftJis);
  // Bytes the chosen page cannot read are shown as marks, never guessed.
  const EveryField marked = ReadEveryField(Encode("周杰倫", "CP950"), CodePage::Gbk);
  for (const std::string& text : marked.texts) EXPECT_NE(text.find("\\x"), std::string::npos) << text;
  EXPECT_TRUE(marked.v2Read[IndexOf(TagField::Title)].unreadable);
  // Text with an encoding of its own is read as that whatever the choice.
  Id3v2Tag v2;
  ASSERT_TRUE(ParseId3v2Tag(Tag(3, Frame23("TIT2", Utf16("晴天"))), v2, CodePage::Gbk));
  EXPECT_EQ(v2.title, Gb("晴天"));
}

TEST(LegacyTagText, AnId3v1FieldCutInsideACharacterKeepsTheRest) {
  // "A" and 15 characters of GBK are 31 bytes: the title field keeps "A", 14 characters and one lead byte.
  const std::string bytes = ("A" + Encode("周杰伦周杰伦周杰伦周杰伦周杰伦", "CP936")).substr(0, 30);
  Id3v1Tag v1;
  FieldReadings read;
  ASSERT_TRUE(ParseId3v1(V1Block(bytes, "", "", "", "", 0, 0, 0), v1, CodePage::Auto, &read));
  EXPECT_EQ(v1.title, Gb("A周杰伦周杰伦周杰伦周杰伦周杰\\xC2"));
  EXPECT_EQ(read[IndexOf(TagField::Title)].cutTail, 1u);
  EXPECT_FALSE(read[IndexOf(TagField::Title)].unreadable);
}

TEST(LegacyTagText, Id3v1IsWrittenInLatin1WhenItFits) {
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

// What an ID3v1 tag written by the program holds reads back as written:
// GBK's two-byte forms for Chinese of either script, never a four-byte
// GB18030 form, and a warning for what neither code page holds.
TEST(LegacyTagText, Id3v1WrittenReadsBackAsWritten) {
  struct Case {
    std::string utf8;
    std::string bytes;     // the field as stored
    std::string readBack;  // UTF-8
    bool warned;
  };
  const std::vector<Case> cases = {
      {"周杰倫", "\xD6\xDC\xBD\xDC\x82\x90", "周杰倫", false},
      {"陶喆", Encode("陶喆", "CP936"), "陶喆", false},
      {"Björk", "Bj\xF6rk", "Björk", false},
      {"Björk 比约克", "Bjrk \xB1\xC8\xD4\xBC\xBF\xCB", "Bjrk 比约克", true},  // GBK has no ö
      {"笑😀", "\xD0\xA6", "笑", true},
      {"사랑", "", "", true},
  };
  for (const Case& c : cases) {
    const Id3v1Texts texts{Gb(c.utf8), "", "", "", "", "", 0};
    const std::string block = BuildId3v1Block(texts.title, "", "", "", "", "", 0);
    const std::string field = block.substr(3, block.find('\0', 3) - 3);
    EXPECT_EQ(field, c.bytes) << c.utf8;
    for (size_t i = 0; i + 1 < field.size(); ++i)
      EXPECT_FALSE(static_cast<uint8_t>(field[i]) >= 0x81 && field[i + 1] >= '0' && field[i + 1] <= '9')
          << c.utf8 << ": a four-byte GB18030 form";
    Id3v1Tag back;
    ASSERT_TRUE(ParseId3v1(block, back));
    EXPECT_EQ(back.title, Gb(c.readBack)) << c.utf8;
    EXPECT_EQ(!Id3v1WriteWarning(texts).empty(), c.warned) << c.utf8;
  }
  EXPECT_NE(Id3v1WriteWarning({Gb("Björk 比约克"), "", "", "", "", "", 0}).find(Gb("ö")), std::string::npos);
  // Two capitals that GBK reads as 周: the bytes would read back otherwise, and the user is told.
  EXPECT_NE(Id3v1WriteWarning({Gb("ÖÜ"), "", "", "", "", "", 0}).find(Gb("读回为")), std::string::npos);
  // Every title of the tables reads back exactly.
  for (const char* t : kChinese) {
    Id3v1Tag back;
    ASSERT_TRUE(ParseId3v1(BuildId3v1Block(Gb(t), Gb(t), "", "", "", "", 0), back));
    EXPECT_EQ(back.title, Gb(t)) << t;
    EXPECT_EQ(back.artist, Gb(t)) << t;
  }
}

TEST(LegacyTagText, CorpusFilesInBothLanguages) {
  const std::string corpus = "/work/shared/testdata/id3/";
  FileTags latin1 = ReadFileTags(DiskPath(corpus + "tinytag-id3v1-latin1.mp3"));
  FileTags chinese = ReadFileTags(DiskPath(corpus + "tinytag-chinese_id3.mp3"));
  if (!latin1.opened || !chinese.opened) GTEST_SKIP() << "no shared test data at " << corpus;
  EXPECT_EQ(latin1.id3v1.artist, Gb("Björk"));
  EXPECT_EQ(ReadingText(latin1), Gb("读取为：Latin-1"));
  EXPECT_EQ(chinese.id3v2.title, Gb("角落之歌"));
  EXPECT_EQ(chinese.id3v2.artist, Gb("苏云"));
  EXPECT_EQ(ReadingText(chinese), Gb("读取为：GBK"));
  // Read as Big5 on the user's word: the reading says so, and marks what it cannot read.
  const FileTags asBig5 = ReadFileTags(DiskPath(corpus + "tinytag-chinese_id3.mp3"), CodePage::Big5);
  EXPECT_NE(asBig5.id3v2.title, Gb("角落之歌"));
  EXPECT_EQ(ReadingText(asBig5).rfind(Gb("读取为：Big5"), 0), 0u) << Gb18030ToUtf8(ReadingText(asBig5)).value_or("");
}

TEST(LegacyTagText, ReadingTextNamesEachCodePageOnce) {
  TempFolder dir;
  const std::string big5 = Encode("周杰倫", "CP950");
  const std::string path = dir.Write("a.mp3", Tag(3, Frame23("TIT2", Latin1(big5)) + Frame23("TPE1", Latin1("Plain"))) +
                                                  Audio(100) + V1Block(Latin1Of("Björk"), big5, "", "", "", 0, 0, 0));
  const FileTags tags = ReadFileTags(DiskPath(path));
  EXPECT_EQ(ReadingsUsed(tags), (std::vector<CodePage>{CodePage::Big5, CodePage::Latin1}));
  EXPECT_EQ(ReadingText(tags), Gb("读取为：Big5、Latin-1"));
  const std::string plain = dir.Write("b.mp3", Tag(3, Frame23("TIT2", Latin1("Plain"))) + Audio(100));
  EXPECT_EQ(ReadingText(ReadFileTags(DiskPath(plain))), "");
}

}  // namespace
}  // namespace velkaro
