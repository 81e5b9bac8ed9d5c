#include "platform/width_forms.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace velkaro {
namespace {

// UTF-8 in, UTF-8 out, so the table reads as the user sees it.
std::string Half(const char* utf8) { return *Gb18030ToUtf8(ToHalfWidth(Gb(utf8))); }
std::string Full(const char* utf8) { return *Gb18030ToUtf8(ToFullWidth(Gb(utf8))); }

TEST(WidthForms, FullWidthBecomesAscii) {
  const std::pair<const char*, const char*> cases[] = {
      {"ＡＢＣ１２３", "ABC123"},
      {"（Ｌｉｖｅ）", "(Live)"},
      {"周杰伦　晴天", "周杰伦 晴天"},            // the ideographic space
      {"！＂＃＄％＆＇＊＋，－．／", "!\"#$%&'*+,-./"},
      {"：；＜＝＞？＠［＼］＾＿｀｛｜｝～", ":;<=>?@[\\]^_`{|}~"},
      {"ａｚＡＺ０９", "azAZ09"},
      {"晴天（Ｌｉｖｅ版）", "晴天(Live版)"},
      {"already ASCII", "already ASCII"},
      {"", ""},
      // Look-alikes that are not the full-width forms of ASCII stay.
      {"￥。、「」—…", "￥。、「」—…"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Half(in), out) << in;
}

TEST(WidthForms, AsciiBecomesFullWidth) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABC123", "ＡＢＣ１２３"},
      {"(Live)", "（Ｌｉｖｅ）"},
      {"a b", "ａ　ｂ"},
      {"$~", "＄～"},
      {"周杰伦", "周杰伦"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Full(in), out) << in;
}

TEST(WidthForms, EveryPrintableAsciiRoundTrips) {
  std::string all;
  for (char c = 0x20; c <= 0x7E; ++c) all.push_back(c);
  const std::string full = ToFullWidth(all);
  EXPECT_TRUE(IsValidGb18030(full));
  EXPECT_EQ(full.find_first_of(all), std::string::npos);  // no ASCII byte left
  EXPECT_EQ(ToHalfWidth(full), all);
}

TEST(WidthForms, TrailBytesInTheAsciiRangeAreNotCharacters) {
  // "癮" is B0 61: its second byte is 'a', which must not widen.
  EXPECT_EQ(Full("癮"), "癮");
  // A four-byte character (U+F0041, as a legacy name's byte stands) stays whole.
  const std::string legacy = *Utf8ToGb18030("\xF3\xB0\x81\x81");
  EXPECT_EQ(ToHalfWidth(legacy), legacy);
  EXPECT_EQ(ToFullWidth(legacy), legacy);
}

}  // namespace
}  // namespace velkaro
