#pragma once
// Numbers read from and written as byte text.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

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

}  // namespace velkaro
