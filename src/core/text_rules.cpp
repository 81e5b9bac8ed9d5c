/*
 * Byte-level primitives on GB18030 text: character length, last occurrence, splitting at the
 * extension, number reading, ASCII case, and 1-based substring and replacement. CharLength is the
 * single boundary rule that FindLast, ReplaceAll, TextToNumber and the case converters step by, so
 * no match starts inside a multi-byte character. Numbers are read by TextToNumber, which hands
 * ASCII text to ReadDecimal; TextToInteger then saturates the result through SaturatedInteger.
 */
#include "core/text_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velkaro {
namespace {

unsigned char Byte(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]); }

// Upper-cases a to z; every other byte is returned as it is.
char FoldAscii(unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); }

// Case-insensitive for ASCII letters only; the bytes of a multi-byte
// character (trail bytes included) must be equal.
bool MatchesAt(std::string_view text, size_t at, std::string_view find, bool caseSensitive) {
  if (caseSensitive) return text.compare(at, find.size(), find) == 0;
  for (size_t j = 0; j < find.size();) {
    // Steps by the characters of find. A multi-byte character must match byte for byte, so folding
    // can never pair an ASCII letter with a trail byte.
    size_t len = CharLength(find, j);
    if (len > 1) {
      if (text.compare(at + j, len, find.substr(j, len)) != 0) return false;
    } else if (FoldAscii(Byte(text, at + j)) != FoldAscii(Byte(find, j)) || Byte(text, at + j) >= 0x80) {
      return false;
    }
    j += len;
  }
  return true;
}

// Whole multi-byte characters are skipped, because GB18030 trail bytes can fall in the ASCII
// letter range and must not change case.
template <typename Convert>
std::string ConvertLetters(std::string_view text, Convert convert) {
  std::string out(text);
  for (size_t i = 0; i < out.size();) {
    unsigned char c = Byte(out, i);
    if (c >= 0x80) {
      i += CharLength(out, i);
      continue;
    }
    out[i] = static_cast<char>(convert(c));
    ++i;
  }
  return out;
}

}  // namespace

size_t CharLength(std::string_view text, size_t i) {
  // An index at or past the end has length 0.
  if (i >= text.size()) return 0;
  if (Byte(text, i) < 0x80) return 1;
  size_t len = 2;
  if (i + 1 < text.size() && Byte(text, i + 1) >= '0' && Byte(text, i + 1) <= '9') len = 4;
  // Clipped at the end: a lone lead byte at the end gives 1, and a four-byte form cut to two bytes
  // gives 2.
  return std::min(len, text.size() - i);
}

int FindLast(std::string_view text, std::string_view find) {
  if (find.empty()) return -1;
  int last = -1;
  // Stepping by characters keeps matches on character boundaries; the last one wins. In "a.b.mp3"
  // the last dot at offset 3 gives 4.
  for (size_t i = 0; i + find.size() <= text.size(); i += CharLength(text, i)) {
    if (text.compare(i, find.size(), find) == 0) last = static_cast<int>(i) + 1;
  }
  return last;
}

size_t ExtensionStart(std::string_view name) {
  const int p = FindLast(name, ".");
  // Turns the 1-based position into an offset: "song.mp3" gives 4. A name without a dot gives its
  // size, so the extension is "".
  return p == -1 ? name.size() : static_cast<size_t>(p - 1);
}

SplitName Split(std::string_view name) {
  const size_t dot = ExtensionStart(name);
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of the text, as atof reads one but decimal only:
// white space, a sign, digits with an optional fraction, an optional
// exponent. Hexadecimal, "inf" and "nan" are no number (0).
double ReadDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  // The text handed to strtod starts here, so the sign is included.
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // Digits count in both the integer and the fraction, so ".5" reads; "+", "." and "-." give 0.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    // The exponent is taken only when a digit follows: "1e+" reads as 1, and "2.5e3x" reads
    // "2.5e3", which is 2500.
    if (e < s.size() && IsDigit(s[e])) {
      while (e < s.size() && IsDigit(s[e])) ++e;
      i = e;
    }
  }
  // What remains is plain decimal, which strtod reads exactly (to ±HUGE_VAL when too large).
  const std::string number(s.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

int32_t SaturatedInteger(double value) {
  if (std::isnan(value)) return 0;
  // Truncates toward zero, so -2.7 gives -2; ±infinity falls into the saturating branches.
  value = std::trunc(value);
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

double TextToNumber(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t len = CharLength(text, i);
    // A3 followed by A1 to FE becomes its ASCII form through & 0x7F, which covers full-width
    // punctuation and letters as well as digits; A1 A1 becomes a space.
    if (len == 2 && Byte(text, i) == 0xA3 && Byte(text, i + 1) >= 0xA1 && Byte(text, i + 1) <= 0xFE) {
      ascii.push_back(static_cast<char>(Byte(text, i + 1) & 0x7F));
    } else if (len == 2 && Byte(text, i) == 0xA1 && Byte(text, i + 1) == 0xA1) {
      ascii.push_back(' ');
    } else {
      ascii.append(text.substr(i, len));
    }
    i += len;
  }
  return ReadDecimal(ascii);
}

// "12.9abc" gives 12; "-3e10" gives INT32_MIN.
int32_t TextToInteger(std::string_view text) { return SaturatedInteger(TextToNumber(text)); }

std::string DecimalText(int64_t number) { return std::to_string(number); }

std::string ZeroPadding(int64_t digits, int64_t number) {
  // No name holds more bytes than this: a wider padding could only fail.
  digits = std::min<int64_t>(digits, kMaxPaddedDigits);
  // The decimal text counts a minus sign: ZeroPadding(3, 7) gives "00", ZeroPadding(3, -5) gives
  // "0", and a digits value at or below the length gives "".
  int64_t pad = digits - static_cast<int64_t>(DecimalText(number).size());
  return pad > 0 ? std::string(static_cast<size_t>(pad), '0') : std::string();
}

bool HasExtension(std::string_view name, std::string_view ext) {
  int p = FindLast(name, ".");
  if (p == -1) return false;
  // Compares the text after the last dot with ext, which is given without its dot, ASCII
  // case-insensitively: "a.MP3" has "mp3". A name ending in "." has an empty extension.
  return UpperCase(name.substr(p)) == UpperCase(ext);
}

bool IsAsciiLetter(std::string_view t) {
  // Exactly one byte, so any multi-byte character is refused.
  if (t.size() != 1) return false;
  char up = FoldAscii(Byte(t, 0));
  return up >= 'A' && up <= 'Z';
}

std::string UpperCase(std::string_view text) {
  return ConvertLetters(text, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
}

std::string LowerCase(std::string_view text) {
  return ConvertLetters(text, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
}

std::string Left(std::string_view text, int64_t n) {
  // An n past the end gives the whole text.
  if (n <= 0) return "";
  return std::string(text.substr(0, static_cast<size_t>(std::min<int64_t>(n, text.size()))));
}

std::string Mid(std::string_view text, int64_t pos, int64_t n) {
  // pos is 1-based and must lie in 1 to size; substr clips n, so Mid("abcdef", 2, 3) gives "bcd".
  if (pos < 1 || pos > static_cast<int64_t>(text.size()) || n <= 0) return "";
  return std::string(text.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(n)));
}

std::string ReplaceAt(std::string_view text, int64_t pos, int64_t length, std::string_view with) {
  int64_t size = static_cast<int64_t>(text.size());
  // pos is clamped, so a pos of 1 or less inserts at the start and one past the end appends.
  // ReplaceAt("abcdef", 3, 2, "XY") has c = 2 and removes 2, giving "abXYef".
  int64_t c = std::clamp<int64_t>(pos - 1, 0, size);
  int64_t remove = length > 0 ? std::min(length, size - c) : 0;
  std::string out;
  out.reserve(text.size() + with.size());
  out.append(text.substr(0, c)).append(with).append(text.substr(c + remove));
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with, int64_t start,
                       bool caseSensitive) {
  if (text.empty() || find.empty()) return std::string(text);
  // Text before byte position start is copied unchanged, and a start past the end leaves the text
  // as it is.
  size_t skip = start > 1 ? static_cast<size_t>(start - 1) : 0;
  if (skip >= text.size()) return std::string(text);
  std::string out(text.substr(0, skip));
  size_t i = skip;
  while (i + find.size() <= text.size()) {
    if (MatchesAt(text, i, find, caseSensitive)) {
      out.append(with);
      // Scanning resumes after the match, so matches never overlap. Case-insensitively, "xa" in
      // "aXaXa" gives "a--".
      i += find.size();
    } else {
      size_t len = CharLength(text, i);
      out.append(text.substr(i, len));
      i += len;
    }
  }
  // A tail shorter than find is copied as it is.
  if (i < text.size()) out.append(text.substr(i));
  return out;
}

}  // namespace velkaro
