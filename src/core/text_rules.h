#pragma once
// The byte-position text primitives every rule is built from. Texts are
// GB18030 bytes; positions are 1-based and count bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

// Length in bytes of the character that starts at text[i]: 1 for a byte
// below 0x80, 4 for a GB18030 four-byte form (second byte '0'..'9'), else 2.
// Never reaches past the end of the text.
size_t CharLength(std::string_view text, size_t i);

// 1-based position of the last occurrence of find that starts at a character
// boundary, or -1.
int FindLast(std::string_view text, std::string_view find);

struct SplitName {
  std::string main;
  std::string extension;  // with its dot, or ""
};
SplitName Split(std::string_view name);
// Where Split cuts: the byte offset of the extension's dot, or the name's size.
size_t ExtensionStart(std::string_view name);

// The number in a rule box (every number of every rule, in the window and on
// the command line): full-width forms read as ASCII, then the leading decimal
// number as atof reads one (no hexadecimal, no "inf" or "nan": those are 0),
// truncated toward zero and saturated at the ends of the 32-bit range.
int32_t TextToInteger(std::string_view text);
// The same reading without the truncation; ±infinity when out of range.
double TextToNumber(std::string_view text);
// Truncated toward zero, saturated to 32 bits; NaN is 0.
int32_t SaturatedInteger(double value);

// The longest zero padding ZeroPadding gives: as many bytes as a name can hold.
constexpr int64_t kMaxPaddedDigits = 255;

// The decimal text of a number.
std::string DecimalText(int64_t number);

// The "0"s that pad the decimal text of number to digits characters (digits
// at most kMaxPaddedDigits).
std::string ZeroPadding(int64_t digits, int64_t number);

bool HasExtension(std::string_view name, std::string_view ext);
bool IsAsciiLetter(std::string_view oneByte);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

std::string Left(std::string_view text, int64_t n);
std::string Mid(std::string_view text, int64_t pos, int64_t n);
std::string ReplaceAt(std::string_view text, int64_t pos, int64_t length, std::string_view with);

// Replaces every occurrence of find from byte position start on. Without
// caseSensitive only ASCII letters fold; the bytes of a multi-byte character
// must match exactly.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with, int64_t start,
                       bool caseSensitive);

}  // namespace velkaro
