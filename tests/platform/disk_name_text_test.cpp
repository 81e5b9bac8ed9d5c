#include "platform/disk_name_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

// The text a legacy byte (or two-byte character) stands as: U+F0000 + its
// value, converted by iconv, apart from the code under test.
std::string StandIn(uint32_t value) {
  // Values stay at or below 0xFEFE, so c is at most 0xFFEFE and always fits the four-byte UTF-8
  // form built below: three bits in the lead byte, then three groups of six.
  const char32_t c = 0xF0000 + value;
  const char utf8[] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                       static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  return *Utf8ToGb18030(std::string_view(utf8, 4));
}

TEST(DiskNameText, EveryNameComesBackAsItsBytes) {
  // Each name keeps its bytes through the text the rules work on.
  for (std::string disk :
       {std::string("\xFF.txt"), std::string("caf\xE9.txt"), std::string("x\xFE.txt"), std::string("x\xFF.txt"),
        std::string("\xC4\xE3\xBA\xC3.txt"), std::string("\xAC\x4F\xB3\x5C.txt"), std::string("\x83\x65\x83\x58.txt"),
        std::string("\xEF\x9E\x80 private.txt"), std::string("\xF3\xB0\x82\x80 stand-in.txt"),
        std::string("mixed 歌\x80\xC0.mp3"), std::string("歌.mp3"), std::string("plain")}) {
    SCOPED_TRACE(disk);
    const Gb18030 text = TextOfDiskName(DiskName(disk));
    EXPECT_TRUE(IsValidGb18030(text.view()));
    EXPECT_EQ(DiskNameOfText(text), DiskName(disk));
    // Starting from a longer name checks that the overload writing into an existing DiskName
    // replaces all of it and leaves no tail.
    DiskName reused("an earlier, longer name of the loop");
    ASSERT_TRUE(DiskNameOfText(text.view(), reused));
    EXPECT_EQ(reused, DiskName(disk));
  }
  // Names differing only in one legacy byte must give different texts, or the way back could not
  // tell them apart.
  EXPECT_NE(TextOfDiskName(DiskName("x\xFE.txt")), TextOfDiskName(DiskName("x\xFF.txt")));
}

TEST(DiskNameText, ALegacyNameStandsAsOneCharacterPerCharacterOfItsCodePage) {
  struct Case {
    const char* what;
    std::string disk;
    std::string text;
  };
  const Case cases[] = {
      {"UTF-8", "周杰伦.mp3", Gb("周杰伦.mp3")},
      {"ASCII", "plain.txt", "plain.txt"},
      {"GBK: each character one stand-in", "\xB8\xE8.mp3", StandIn(0xB8E8) + ".mp3"},
      {"Big5: the second byte in the ASCII range stays with its character", "\xAC\x4F\xB3\x5C.txt",
       StandIn(0xAC4F) + StandIn(0xB35C) + ".txt"},
      {"Latin-1: one byte a character, the letters around as they are", "na\xEFve.txt",
       "na" + StandIn(0xEF) + "ve.txt"},
      {"a byte no code page reads", "a\xFF", "a" + StandIn(0xFF)},
      {"UTF-8 holding a character of the stand-ins' area: read as a legacy name", "\xF3\xB0\x82\x80",
       StandIn(0xF3B0) + StandIn(0x8280)},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOfDiskName(DiskName(c.disk)), Gb18030(c.text)) << c.what;
}

TEST(DiskNameText, EveryStandInGoesBackToItsBytes) {
  // Single bytes of 0x80 and above, and every lead and trail byte pair.
  std::vector<uint32_t> values;
  for (uint32_t b = 0x80; b <= 0xFF; ++b) values.push_back(b);
  // Leads 0x81 to 0xFE and trails 0x40 to 0xFE without 0x7F give 126 × 190 = 23940 pairs, after
  // the 128 single bytes.
  for (uint32_t lead = 0x81; lead <= 0xFE; ++lead)
    for (uint32_t trail = 0x40; trail <= 0xFE; ++trail)
      if (trail != 0x7F) values.push_back(lead << 8 | trail);
  for (uint32_t v : values) {
    const std::string text = "a" + StandIn(v) + ".t";
    ASSERT_TRUE(HoldsLegacyBytes(text)) << std::hex << v;
    // A value above 0xFF is two bytes, lead first: 0xB8E8 gives 0xB8 then 0xE8.
    const std::string bytes = v > 0xFF ? std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}
                                       : std::string(1, static_cast<char>(v));
    ASSERT_EQ(DiskNameOfText(Gb18030(text)), DiskName("a" + bytes + ".t")) << std::hex << v;
  }
  // Characters of the same area that no reading makes are written as UTF-8.
  EXPECT_EQ(DiskNameOfText(Gb18030(StandIn(0x41))), DiskName("\xF3\xB0\x81\x81"));
  EXPECT_FALSE(HoldsLegacyBytes(StandIn(0x41)));
}

TEST(DiskNameText, ARuleThatAddsTextToALegacyNameWritesTheAddedTextAsUtf8) {
  const Gb18030 text = TextOfDiskName(DiskName("\xB8\xE8.mp3"));
  EXPECT_EQ(DiskNameOfText(Gb18030(Gb("新") + text.bytes())), DiskName("新\xB8\xE8.mp3"));
}

TEST(DiskNameText, AFolderReadsLikeAName) {
  // One component holds two-byte legacy characters and one a byte no code page reads; the whole
  // path still comes back byte for byte.
  const DiskPath gbk("/\xD2\xF4\xC0\xD6/a\xFF/");
  const Gb18030 text = TextOfDiskPath(gbk);
  EXPECT_TRUE(HoldsLegacyBytes(text.view()));
  EXPECT_EQ(DiskPathOfText(text), gbk);
  EXPECT_EQ(TextOfDiskPath(DiskPath("/音乐/")), Gb18030(Gb("/音乐/")));
}

TEST(DiskNameText, ATextCutInsideACharacterHasNoNameOnDisk) {
  EXPECT_EQ(DiskNameOfText(Gb18030("half\xB8")), std::nullopt);
  EXPECT_EQ(DiskPathOfText(Gb18030("/half\xB8/")), std::nullopt);
  DiskName disk;
  EXPECT_FALSE(DiskNameOfText("half\xB8", disk));
  EXPECT_EQ(DiskNameOfText(Gb18030(StandIn(0xB8E8).substr(0, 2))), std::nullopt);
}

TEST(DiskNameText, ALegacyNameIsShownAsDecodeLegacyReadsIt) {
  struct Case {
    const char* what;
    std::string text;  // as a rule may have left it
    std::string shown;
    CodePage page;
    bool unreadable;
  };
  // Each case starts from what TextOfDiskName made of a disk name, as a rule would receive it.
  const auto text = [](const std::string& disk) { return TextOfDiskName(DiskName(disk)).bytes(); };
  const Case cases[] = {
      {"GBK", text("\xC4\xE3\xBA\xC3 world.txt"), Gb("你好 world.txt"), CodePage::Gbk, false},
      {"Big5", text("\xC2\xC2\xC0\xC9 \xAC\x4F\xB3\x5C.txt"), Gb("舊檔 是許.txt"), CodePage::Big5, false},
      {"Latin-1", text("na\xEFve doc.txt"), Gb("naïve doc.txt"), CodePage::Latin1, false},
      {"bytes no code page reads", text("\x81\x30.txt"), "\\x81" + std::string("0.txt"), CodePage::Gbk, true},
      {"text a rule added stands as it is", Gb("新") + text("\xC4\xE3\xBA\xC3.txt"), Gb("新你好.txt"), CodePage::Gbk,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bytes no code page reads are shown escaped, as a backslash, x and their hex value, and
    // flagged as unreadable.
    const std::optional<LegacyReading> reading = ReadLegacyText(c.text);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->shown, Gb18030(c.shown));
    EXPECT_EQ(reading->page, c.page);
    EXPECT_EQ(reading->unreadable, c.unreadable);
  }
  EXPECT_EQ(ReadLegacyText(Gb("周杰伦.mp3")), std::nullopt);
  EXPECT_EQ(ReadLegacyText("plain.txt"), std::nullopt);
}

}  // namespace
}  // namespace velkaro
