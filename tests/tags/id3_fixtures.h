#pragma once
// Builders for the tag bytes the tests need, written out by hand so that a
// fault in the program's own encoders cannot hide in the fixtures.
#include <cstdint>
#include <string>
#include <vector>

namespace velkaro::test {

inline std::string Be32(uint32_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}
inline std::string Syncsafe(uint32_t n) {
  return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F), static_cast<char>((n >> 7) & 0x7F),
          static_cast<char>(n & 0x7F)};
}
inline std::string Flags(uint16_t f) { return {static_cast<char>(f >> 8), static_cast<char>(f & 0xFF)}; }

inline std::string Frame22(const std::string& id, const std::string& content) {
  uint32_t n = static_cast<uint32_t>(content.size());
  return id + std::string{static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)} + content;
}
inline std::string Frame23(const std::string& id, const std::string& content, uint16_t flags = 0) {
  return id + Be32(static_cast<uint32_t>(content.size())) + Flags(flags) + content;
}
inline std::string Frame24(const std::string& id, const std::string& content, uint16_t flags = 0) {
  return id + Syncsafe(static_cast<uint32_t>(content.size())) + Flags(flags) + content;
}

// A whole tag: header, frames, padding.
inline std::string Tag(int major, const std::string& frames, size_t padding = 0, uint8_t flags = 0) {
  std::string body = frames + std::string(padding, '\0');
  return std::string("ID3") + static_cast<char>(major) + '\0' + static_cast<char>(flags) +
         Syncsafe(static_cast<uint32_t>(body.size())) + body;
}

// Text frame contents.
inline std::string Latin1(const std::string& s) { return std::string(1, '\0') + s; }
inline std::string Utf8Field(const std::string& s) { return std::string(1, '\3') + s; }
// ASCII or UTF-8 source text as UTF-16 code units; enough for the tests' BMP texts.
inline std::u16string U16(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(c);
      i += 1;
    } else if ((c & 0xE0) == 0xC0) {
      out.push_back(static_cast<char16_t>((c & 0x1F) << 6 | (utf8[i + 1] & 0x3F)));
      i += 2;
    } else {
      out.push_back(static_cast<char16_t>((c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F)));
      i += 3;
    }
  }
  return out;
}
inline std::string Utf16Le(const std::string& utf8, bool bom = true) {
  std::string out = bom ? "\xFF\xFE" : "";
  for (char16_t u : U16(utf8)) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}
inline std::string Utf16Be(const std::string& utf8, bool bom = true) {
  std::string out = bom ? "\xFE\xFF" : "";
  for (char16_t u : U16(utf8)) {
    out.push_back(static_cast<char>(u >> 8));
    out.push_back(static_cast<char>(u & 0xFF));
  }
  return out;
}
inline std::string Utf16(const std::string& utf8) { return std::string(1, '\1') + Utf16Le(utf8); }

// Some bytes that stand for audio: no "ID3" or "TAG" in them, an 0xFF sync pattern included.
inline std::string Audio(size_t n) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i % 7 == 0 ? 0xFF : 0xE0 + i % 13);
  return out;
}

// An ID3v1 block from its fields as raw bytes.
inline std::string V1Block(const std::string& title, const std::string& artist, const std::string& album,
                           const std::string& year, const std::string& comment30, int trackMarker, int track,
                           int genre) {
  std::string b(128, '\0');
  b.replace(0, 3, "TAG");
  b.replace(3, title.size(), title);
  b.replace(33, artist.size(), artist);
  b.replace(63, album.size(), album);
  b.replace(93, year.size(), year);
  b.replace(97, comment30.size(), comment30);
  if (trackMarker >= 0) b[125] = static_cast<char>(trackMarker);
  if (track >= 0) b[126] = static_cast<char>(track);
  b[127] = static_cast<char>(genre);
  return b;
}

}  // namespace velkaro::test
