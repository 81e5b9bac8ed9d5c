#include "platform/width_forms.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// The GB18030 bytes of the full-width twin of each ASCII byte 0x20..0x7E,
// and the way back, asked of the converter once: a few of them (＄, ～)
// lie outside the GB2312 row that holds the rest.
struct WidthTables {
  std::array<std::string, 95> full;           // by byte - 0x20
  std::unordered_map<uint32_t, char> half;    // by the packed bytes of a full form

  static uint32_t Pack(std::string_view bytes) {
    uint32_t key = 0;
    for (unsigned char b : bytes) key = (key << 8) | b;
    return key;
  }

  WidthTables() {
    for (char32_t ascii = 0x20; ascii <= 0x7E; ++ascii) {
      const char32_t wide = ascii == 0x20 ? 0x3000 : ascii - 0x21 + 0xFF01;
      const char utf8[] = {static_cast<char>(0xE0 | (wide >> 12)), static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (wide & 0x3F))};
      std::string gb = Utf8ToGb18030(std::string_view(utf8, 3)).value_or(std::string());
      half.emplace(Pack(gb), static_cast<char>(ascii));
      full[ascii - 0x20] = std::move(gb);
    }
  }
};

const WidthTables& Tables() {
  static const WidthTables tables;
  return tables;
}

}  // namespace

std::string ToHalfWidth(std::string_view gb) {
  if (IsAscii(gb)) return std::string(gb);
  const WidthTables& t = Tables();
  std::string out;
  out.reserve(gb.size());
  for (size_t i = 0; i < gb.size();) {
    const size_t n = CharLength(gb, i);
    const std::string_view ch = gb.substr(i, n);
    auto it = n > 1 ? t.half.find(WidthTables::Pack(ch)) : t.half.end();
    if (it != t.half.end())
      out.push_back(it->second);
    else
      out.append(ch);
    i += n;
  }
  return out;
}

std::string ToFullWidth(std::string_view gb) {
  const WidthTables& t = Tables();
  std::string out;
  out.reserve(gb.size() * 2);
  for (size_t i = 0; i < gb.size();) {
    const size_t n = CharLength(gb, i);
    const unsigned char b = static_cast<unsigned char>(gb[i]);
    if (n == 1 && b >= 0x20 && b <= 0x7E)
      out.append(t.full[b - 0x20]);
    else
      out.append(gb.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace velkaro
