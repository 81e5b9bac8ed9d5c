#include "platform/disk_name_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/text_types_print.h"

namespace velkaro {
namespace {

TEST(DiskNameText, BytesThatAreNeitherUtf8NorGb18030ComeBackUnchanged) {
  // Each name keeps its bytes through the text the rules work on.
  for (std::string disk : {std::string("\xFF.txt"), std::string("caf\xE9.txt"), std::string("x\xFE.txt"),
                           std::string("x\xFF.txt"), std::string("\xEF\x9E\x80 private.txt"),
                           std::string("mixed 歌\x80\xC0.mp3"), std::string("歌.mp3"), std::string("plain")}) {
    SCOPED_TRACE(disk);
    const Gb18030 text = TextOfDiskName(DiskName(disk));
    EXPECT_TRUE(IsValidGb18030(text.view()));
    EXPECT_EQ(DiskNameOfText(text), DiskName(disk));
    DiskName reused("an earlier, longer name of the loop");
    ASSERT_TRUE(DiskNameOfText(text.view(), reused));
    EXPECT_EQ(reused, DiskName(disk));
  }
  EXPECT_NE(TextOfDiskName(DiskName("x\xFE.txt")), TextOfDiskName(DiskName("x\xFF.txt")));
}

TEST(DiskNameText, ReadsEachKindOfNameByItsOwnEncoding) {
  struct Case {
    const char* disk;
    std::string text;
  };
  const Case cases[] = {
      {"周杰伦.mp3", Gb("周杰伦.mp3")},     // UTF-8
      {"\xB8\xE8.mp3", "\xB8\xE8.mp3"},     // old GBK bytes stand as they are
      {"plain.txt", "plain.txt"},           // ASCII reads the same either way
      {"a\xFF", "a" + Gb("\xEF\x9F\xBF")},  // a stray byte: its stand-in U+F7FF
  };
  for (const Case& c : cases) EXPECT_EQ(TextOfDiskName(DiskName(c.disk)), Gb18030(c.text)) << c.disk;
}

TEST(DiskNameText, AnOldGbkNameReadsAsItsCharactersAndIsWrittenAsUtf8) {
  // Its bytes stay on disk while no rule changes the name; a text written
  // anew is always UTF-8.
  const Gb18030 text = TextOfDiskName(DiskName("\xB8\xE8.mp3"));
  EXPECT_EQ(text, Gb18030(Gb("歌.mp3")));
  EXPECT_EQ(DiskNameOfText(text), DiskName("歌.mp3"));
}

TEST(DiskNameText, AFolderReadsLikeAName) {
  EXPECT_EQ(TextOfDiskPath(DiskPath("/音乐/a\xFF/")), Gb18030(Gb("/音乐/a\xEF\x9F\xBF/")));
  EXPECT_EQ(TextOfDiskPath(DiskPath("/\xD2\xF4\xC0\xD6/")), Gb18030(Gb("/音乐/")));  // GBK
  EXPECT_EQ(DiskPathOfText(Gb18030(Gb("/音乐/a\xEF\x9F\xBF/"))), DiskPath("/音乐/a\xFF/"));
}

TEST(DiskNameText, ATextCutInsideACharacterHasNoNameOnDisk) {
  EXPECT_EQ(DiskNameOfText(Gb18030("half\xB8")), std::nullopt);
  EXPECT_EQ(DiskPathOfText(Gb18030("/half\xB8/")), std::nullopt);
  DiskName disk;
  EXPECT_FALSE(DiskNameOfText("half\xB8", disk));
}

}  // namespace
}  // namespace velkaro
