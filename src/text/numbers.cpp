#include "text/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/characters.h"

namespace velkaro {
namespace {

unsigned char Byte(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of the text, as atof reads one but decimal only:
// white space, a sign, digits with an optional fraction, an optional
// exponent. Hexadecimal, "inf" and "nan" are no number (0).
double ReadDecimal(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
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
  value = std::trunc(value);
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

double TextToNumber(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t len = CharLength(text, i);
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

int32_t TextToInteger(std::string_view text) { return SaturatedInteger(TextToNumber(text)); }

std::string DecimalText(int64_t number) { return std::to_string(number); }

std::string ZeroPadding(int64_t digits, int64_t number) {
  // No name holds more bytes than this: a wider padding could only fail.
  digits = std::min<int64_t>(digits, kMaxPaddedDigits);
  int64_t pad = digits - static_cast<int64_t>(DecimalText(number).size());
  return pad > 0 ? std::string(static_cast<size_t>(pad), '0') : std::string();
}

}  // namespace velkaro
