/*
 * Checks the character helpers against worked cases: CharLength gives the byte length of the
 * GB18030 character at an offset, CutAtCharacter shortens text to a byte limit without splitting a
 * character, Utf8CharAt returns a length only for well-formed UTF-8 and 0 otherwise, and IsAscii
 * rejects any byte from 0x80 up.
 */
#include "text/characters.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace velkaro {
namespace {

TEST(CharLength, Gb18030Forms) {
  struct Case {
    std::string text;
    size_t at, length;
  } cases[] = {
      {"ab", 1, 1},       {Gb("歌"), 0, 2}, {"\x81\x30\x81\x30", 0, 4},
      {"\x81\x30", 0, 2},  // a cut four-byte form never reaches past the end
      {"\xB8", 0, 1},     {"a", 1, 0},
  };
  // Each failure prints the input bytes; an offset equal to the text's size, as in the last case,
  // yields 0.
  for (const auto& c : cases) EXPECT_EQ(CharLength(c.text, c.at), c.length) << testing::PrintToString(c.text);
}

TEST(CutAtCharacter, NeverSplitsACharacter) {
  struct Case {
    std::string text;
    size_t max;
    std::string cut;
  } cases[] = {
      {"abcdef", 4, "abcd"},
      {"ab" + Gb("歌手"), 3, "ab"},
      {"ab" + Gb("歌手"), 4, "ab" + Gb("歌")},
      {Gb("歌") + "\x81\x30\x81\x30", 5, Gb("歌")},  // a four-byte character goes whole
      {"", 30, ""},
  };
  // With max 4 and a first character of two bytes, 2 + 2 fits, but with max 3 it would end at 4,
  // so the cut stays at 2.
  for (const auto& c : cases) EXPECT_EQ(CutAtCharacter(c.text, c.max), c.cut);
}

TEST(Utf8CharAt, WellFormedSequencesOnly) {
  struct Case {
    std::string bytes;
    size_t length;
    char32_t code;
  } cases[] = {
      {"a", 1, U'a'},
      {"\xC3\xA9", 2, 0xE9},
      {"\xE6\xAD\x8C", 3, 0x6B4C},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xC0\xAF", 0, 0},          // overlong
      {"\xE0\x80\xAF", 0, 0},      // overlong
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xE6\xAD", 0, 0},          // cut short
      {"\xE6\x41\x8C", 0, 0},      // a trail byte missing
      {"\x80", 0, 0},
  };
  for (const auto& c : cases) {
    char32_t code = 0;
    // Length 0 marks a rejected sequence, so code is compared only when a length is expected.
    EXPECT_EQ(Utf8CharAt(c.bytes, 0, code), c.length) << testing::PrintToString(c.bytes);
    if (c.length != 0) {
      EXPECT_EQ(code, c.code);
    }
  }
}

TEST(IsAscii, AnyHighByteIsNot) {
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii("plain ~\x7F"));
  EXPECT_FALSE(IsAscii("caf\xC3\xA9"));
  EXPECT_FALSE(IsAscii(Gb("歌")));
}

}  // namespace
}  // namespace velkaro
