/*
 * Finds character boundaries in byte text. CharLength steps over GB18030 characters using only the
 * lead byte and the second byte, without checking the trail bytes. CutAtCharacter uses those steps
 * from the start of the text, and Utf8CharAt separately decodes and checks one UTF-8 sequence.
 */
#include "text/characters.h"

#include <algorithm>

namespace velkaro {
namespace {

unsigned char Byte(std::string_view text, size_t i) { return static_cast<unsigned char>(text[i]); }

}  // namespace

size_t CharLength(std::string_view text, size_t i) {
  if (i >= text.size()) return 0;
  if (Byte(text, i) < 0x80) return 1;
  size_t len = 2;
  if (i + 1 < text.size() && Byte(text, i + 1) >= '0' && Byte(text, i + 1) <= '9') len = 4;
  // Clipped to the bytes left, so a high lead byte in the last position counts as 1 and a walk
  // over the text still ends.
  return std::min(len, text.size() - i);
}

std::string CutAtCharacter(std::string_view text, size_t maxBytes) {
  size_t end = 0;
  while (end < text.size()) {
    size_t len = CharLength(text, end);
    // Stops before the first character that would overflow: with maxBytes 3 and two 2-byte
    // characters, end stays at 2.
    if (end + len > maxBytes) break;
    end += len;
  }
  return std::string(text.substr(0, end));
}

bool IsAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

size_t Utf8CharAt(std::string_view text, size_t i, char32_t& code) {
  if (i >= text.size()) return 0;
  const unsigned char b = Byte(text, i);
  if (b < 0x80) {
    code = b;
    return 1;
  }
  // Lead bytes 0xC0, 0xC1 and 0xF5 or above get length 0 here, and so does a sequence cut short by
  // the end of the text.
  const size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
  if (len == 0 || i + len > text.size()) return 0;
  char32_t value = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < len; ++k) {
    const unsigned char c = Byte(text, i + k);
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  // E0 80 80 passes the lead and trail checks, decodes to 0, and is rejected here as overlong
  // against the 0x800 minimum.
  const char32_t min = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return len;
}

}  // namespace velkaro
