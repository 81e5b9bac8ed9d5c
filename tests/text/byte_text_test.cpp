#include "text/byte_text.h"
#include "text/letter_case.h"
#include "text/numbers.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace velkaro {
namespace {

TEST(Split, TableOfNames) {
  struct Case {
    std::string name, main, ext;
  } cases[] = {
      {"song.mp3", "song", ".mp3"},
      {"a.b.c.txt", "a.b.c", ".txt"},
      {"README", "README", ""},
      {".htaccess", "", ".htaccess"},
      {"name.", "name", "."},
      {"", "", ""},
      {"archive.tar.gz", "archive.tar", ".gz"},
      {Gb("歌曲.MP3"), Gb("歌曲"), ".MP3"},
      // A stray lead byte takes the '.' after it as its second byte.
      {"a.b\x81.c", "a", ".b\x81.c"},
      {"a\x81.", "a\x81.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SplitName s = Split(c.name);
    EXPECT_EQ(s.main, c.main);
    EXPECT_EQ(s.extension, c.ext);
  }
}

TEST(FindLast, MatchesOnlyAtCharacterBoundaries) {
  EXPECT_EQ(FindLast("a.b.c", "."), 4);
  EXPECT_EQ(FindLast("abc", "x"), -1);
  // 0xB0 0xA1 ("啊") then "A": "\xA1" + "A" must not match across the boundary.
  EXPECT_EQ(FindLast("\xB0\xA1"
                     "A",
                     "\xA1"
                     "A"),
            -1);
  // A four-byte GB18030 character is stepped over whole.
  std::string four = Gb("😀") + "x";
  EXPECT_EQ(FindLast(four, "x"), 5);
}

TEST(TextToInteger, TableOfBoxTexts) {
  struct Case {
    std::string text;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"12", 12},
      {" 7abc", 7},
      {"abc", 0},
      {"3.9", 3},
      {"-3.9", -3},
      {"1e3", 1000},
      {Gb("１２"), 12},
      {Gb("１０"), 10},
      {Gb("　５"), 5},
      {Gb("－３"), -3},
      {"1e30", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
      {"nan", 0},
      // Decimal only: what atof would read as hexadecimal or infinity is no number.
      {"0x10", 0},
      {"0X1p4", 0},
      {"inf", 0},
      {"-inf", 0},
      {"Infinity", 0},
      {"-nan", 0},
      // Saturated at both ends, however far out.
      {"-1e30", INT32_MIN},
      {"1e400", INT32_MAX},
      {"-1e400", INT32_MIN},
      {"2147483648", INT32_MAX},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      // The edges of the decimal form.
      {"1e", 1},
      {"1e+", 1},
      {".5", 0},
      {"-.5e1", -5},
      {"+3", 3},
      {"\t\n 4", 4},
      {"5.", 5},
      {"-", 0},
      {".", 0},
      {"1.9e1x", 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToInteger(c.text), c.value);
  }
}

TEST(ZeroPadding, PadsToDigitsCountingTheSign) {
  EXPECT_EQ(ZeroPadding(3, 7), "00");
  EXPECT_EQ(ZeroPadding(3, -7), "0");
  EXPECT_EQ(ZeroPadding(1, 123), "");
  EXPECT_EQ(ZeroPadding(0, 5), "");
  EXPECT_EQ(ZeroPadding(-2, 5), "");
  // Never wider than a name can hold, however many digits are asked for.
  EXPECT_EQ(ZeroPadding(2000000000, 7).size(), static_cast<size_t>(kMaxPaddedDigits - 1));
  EXPECT_EQ(ZeroPadding(INT64_MAX, -7).size(), static_cast<size_t>(kMaxPaddedDigits - 2));
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-12), "-12");
}

TEST(HasExtension, IgnoresAsciiCaseOnly) {
  struct Case {
    std::string name, ext;
    bool has;
  } cases[] = {
      {"x.mp3", "MP3", true},      {"x.Mp3", "MP3", true},   {"song.MP3", "mp3", true},
      {"x.mp3.bak", "MP3", false}, {"mp3", "MP3", false},    {"x.", "MP3", false},
      {"song", "MP3", false},      {"x.mp3", ".mp3", false}, {"x.", "", true},
      // GB18030: a name of Chinese characters, and an extension whose
      // four-byte character holds digits.
      {"\xb8\xe8.Mp3", "MP3", true}, {"x.\x81\x30\x81\x30", "MP3", false}, {"x.\xa3\xcd\xa3\xd0\xa3\xb3", "MP3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.ext);
    EXPECT_EQ(HasExtension(c.name, c.ext), c.has);
  }
}

TEST(IsAsciiLetter, OnlyAsciiLetters) {
  EXPECT_TRUE(IsAsciiLetter("a"));
  EXPECT_TRUE(IsAsciiLetter("Z"));
  EXPECT_FALSE(IsAsciiLetter("1"));
  EXPECT_FALSE(IsAsciiLetter("["));
  EXPECT_FALSE(IsAsciiLetter("\xC1"));
}

TEST(CaseConversion, LeavesMultiByteCharactersWhole) {
  EXPECT_EQ(UpperCase("abc.Mp3"), "ABC.MP3");
  EXPECT_EQ(LowerCase("ABC.Mp3"), "abc.mp3");
  // Second bytes in the ASCII letter range stay as they are: 0x81 0x61, 0xB0 0x41.
  EXPECT_EQ(UpperCase("\x81\x61x"), "\x81\x61X");
  EXPECT_EQ(LowerCase("\xB0\x41X"), "\xB0\x41x");
  // A four-byte form whose third byte is a letter position is stepped over.
  std::string four = "\x81\x30\x81\x61";
  EXPECT_EQ(UpperCase(four + "a"), four + "A");
}

TEST(ByteExtraction, Mid) {
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abc", 0, 1), "");
  EXPECT_EQ(Mid("abc", 4, 1), "");
  EXPECT_EQ(Mid("abc", 3, 10), "c");
}

TEST(ReplaceAt, TableOfPositions) {
  struct Case {
    std::string text;
    int pos, length;
    std::string with, result;
  } cases[] = {
      {"abc", 2, 0, "X", "aXbc"}, {"abc", 2, 1, "X", "aXc"}, {"abc", 0, 0, "X", "Xabc"}, {"abc", -4, 0, "X", "Xabc"},
      {"abc", 9, 0, "X", "abcX"}, {"", 5, 0, "X", "X"},      {"abc", 2, 99, "", "a"},    {"abc", 2, -1, "X", "aXbc"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceAt(c.text, c.pos, c.length, c.with), c.result) << c.text;
}

TEST(ReplaceAll, TableOfReplacements) {
  struct Case {
    std::string text, find, with;
    int start;
    bool cs;
    std::string result;
  } cases[] = {
      {"aAa", "a", "b", 1, false, "bbb"},  {"aAa", "a", "b", 1, true, "bAb"},    {"aaa", "aa", "b", 1, true, "ba"},
      {"", "a", "b", 1, true, ""},         {"abc", "", "b", 1, true, "abc"},     {"abab", "ab", "", 1, true, ""},
      {"abab", "ab", "X", 2, true, "abX"}, {"abab", "ab", "X", 9, true, "abab"}, {"xyz", "yz", "Q", 0, true, "xQ"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.find, c.with, c.start, c.cs), c.result) << c.text;
}

TEST(ReplaceAll, MultiByteCharactersMatchWholeAndNeverFold) {
  // "\xB0\x41" is one character; "A" must not match its second byte.
  EXPECT_EQ(ReplaceAll("\xB0\x41"
                       "A",
                       "A", "b", 1, true),
            "\xB0\x41"
            "b");
  // Without case sensitivity trail bytes do not fold: 0xB0 0x61 is not 0xB0 0x41.
  EXPECT_EQ(ReplaceAll("\xB0\x61", "\xB0\x41", "X", 1, false), "\xB0\x61");
  EXPECT_EQ(ReplaceAll(Gb("周杰伦.MP3"), Gb("杰"), "-", 1, false), Gb("周-伦.MP3"));
}

}  // namespace
}  // namespace velkaro
