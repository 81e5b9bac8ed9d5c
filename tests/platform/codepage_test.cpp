/*
 * Checks conversion between UTF-8, UTF-16 and GB18030: mixed Chinese and ASCII text makes the
 * round trip, characters beyond the two-byte range take four-byte forms, and input that is
 * malformed in its source encoding gives an empty optional.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(Codepage, RoundTripsChineseAndAscii) {
  const std::string utf8 = "歌曲 01 - 周杰伦.mp3";
  auto gb = Utf8ToGb18030(utf8);
  ASSERT_TRUE(gb);
  EXPECT_EQ(*gb, "\xB8\xE8\xC7\xFA 01 - \xD6\xDC\xBD\xDC\xC2\xD7.mp3");
  EXPECT_EQ(Gb18030ToUtf8(*gb), utf8);
  // ASCII passes through unchanged, since GB18030 keeps the single-byte range as it is.
  EXPECT_EQ(Utf8ToGb18030("plain.txt"), "plain.txt");
}

TEST(Codepage, CharactersOutsideCodePage936UseFourByteForms) {
  auto gb = Utf8ToGb18030("😀");
  ASSERT_TRUE(gb);
  EXPECT_EQ(gb->size(), 4u);
  EXPECT_EQ(Gb18030ToUtf8(*gb), "😀");
}

TEST(Codepage, ReportsInputThatCannotBeConverted) {
  EXPECT_FALSE(Utf8ToGb18030("bad \xFF\xFE utf8"));
  EXPECT_FALSE(Utf8ToGb18030("cut \xE6\xAD"));  // truncated sequence
  EXPECT_FALSE(Gb18030ToUtf8("half \xB8"));     // lead byte without trail
  EXPECT_FALSE(IsValidGb18030("\xB8"));
  EXPECT_TRUE(IsValidGb18030("\xB8\xE8"));
}

TEST(Codepage, Utf16EdgeRoundTrips) {
  auto gb = Utf16ToGb18030(u"周杰伦 A");
  ASSERT_TRUE(gb);
  EXPECT_EQ(Gb18030ToUtf16(*gb), u"周杰伦 A");
  EXPECT_FALSE(Utf16ToGb18030(std::u16string(1, char16_t(0xD800))));  // lone surrogate
}

}  // namespace
}  // namespace velkaro
