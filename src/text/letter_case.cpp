/*
 * Changes and compares ASCII letter case in GB18030 text. ConvertLetters copies the text and maps
 * only bytes below 0x80 that start a character, stepping over each multi-byte character whole
 * through CharLength.
 */
#include "text/letter_case.h"

#include "text/characters.h"

namespace velkaro {
namespace {

template <typename Convert>
std::string ConvertLetters(std::string_view text, Convert convert) {
  std::string out(text);
  for (size_t i = 0; i < out.size();) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 0x80) {
      // A trail byte in the ASCII letter range, such as 0x41, is skipped together with its lead
      // and never folded.
      i += CharLength(out, i);
      continue;
    }
    out[i] = static_cast<char>(convert(c));
    ++i;
  }
  return out;
}

}  // namespace

bool IsAsciiLetter(std::string_view t) {
  if (t.size() != 1) return false;
  const char c = t[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string UpperCase(std::string_view text) {
  return ConvertLetters(text, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
}

std::string LowerCase(std::string_view text) {
  return ConvertLetters(text, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
}

// Unlike ConvertLetters, this folds every position, trail bytes included; texts of different sizes
// are unequal at once.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

}  // namespace velkaro
