/*
 * Reads and writes ID3 numbers at given offsets in a byte string, with no bounds checks, and
 * removes unsynchronisation.
 */
#include "tags/byte_numbers.h"

namespace velkaro {

uint32_t BigEndian32(std::string_view b, size_t at) {
  return (uint32_t{ByteAt(b, at)} << 24) | (uint32_t{ByteAt(b, at + 1)} << 16) | (uint32_t{ByteAt(b, at + 2)} << 8) |
         uint32_t{ByteAt(b, at + 3)};
}

uint32_t Syncsafe32(std::string_view b, size_t at) {
  // Only the low seven bits of each byte count: 00 00 02 01 reads as 2·128 + 1 = 257.
  return (uint32_t{ByteAt(b, at)} & 0x7F) << 21 | (uint32_t{ByteAt(b, at + 1)} & 0x7F) << 14 |
         (uint32_t{ByteAt(b, at + 2)} & 0x7F) << 7 | (uint32_t{ByteAt(b, at + 3)} & 0x7F);
}

uint32_t BigEndian24(std::string_view b, size_t at) {
  return (uint32_t{ByteAt(b, at)} << 16) | (uint32_t{ByteAt(b, at + 1)} << 8) | uint32_t{ByteAt(b, at + 2)};
}

bool IsSyncsafe(std::string_view b, size_t at) {
  return ((ByteAt(b, at) | ByteAt(b, at + 1) | ByteAt(b, at + 2) | ByteAt(b, at + 3)) & 0x80) == 0;
}

std::string EncodeBigEndian32(uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 8) & 0xFF),
          static_cast<char>(n & 0xFF)};
}

std::string EncodeSyncsafe(uint32_t n) {
  // Bits above the 28th are dropped, so a larger number comes back modulo 2^28.
  return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F), static_cast<char>((n >> 7) & 0x7F),
          static_cast<char>(n & 0x7F)};
}

std::string UndoUnsynchronisation(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    // Skipping i drops just one zero: FF 00 00 gives FF 00, and an FF at the end is kept.
    if (ByteAt(bytes, i) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0) ++i;
  }
  return out;
}

}  // namespace velkaro
