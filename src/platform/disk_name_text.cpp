#include "platform/disk_name_text.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// Legacy bytes stand in the text as characters of the supplementary private
// use area A: U+F0000 + one byte of 0x80 or above, or + (lead << 8 | trail)
// for the two bytes of one character of a double-byte code page.
constexpr char32_t kStandInBase = 0xF0000;

bool IsLead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
bool IsTrail(uint8_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Whether value (the code point less kStandInBase) is one the reading makes.
bool IsStandInValue(uint32_t value) {
  if (value >= 0x80 && value <= 0xFF) return true;
  return value <= 0xFFFF && IsLead(value >> 8) && IsTrail(value & 0xFF);
}

// The GB18030 four-byte form of a supplementary code point.
void AppendGb18030(std::string& out, char32_t code) {
  uint32_t linear = code - 0x10000 + 189000;  // 189000: where U+10000 starts, at 90 30 81 30
  const uint32_t b4 = linear % 10;
  linear /= 10;
  const uint32_t b3 = linear % 126;
  linear /= 126;
  const uint32_t b2 = linear % 10;
  const uint32_t b1 = linear / 10;
  out.push_back(static_cast<char>(0x81 + b1));
  out.push_back(static_cast<char>(0x30 + b2));
  out.push_back(static_cast<char>(0x81 + b3));
  out.push_back(static_cast<char>(0x30 + b4));
}

// The stand-in value of the four-byte GB18030 character at text[i], or -1.
int64_t StandInAt(std::string_view text, size_t i) {
  if (i + 4 > text.size()) return -1;
  const auto b = [&](size_t k) { return static_cast<uint8_t>(text[i + k]); };
  if (b(0) < 0x90 || b(0) > 0xE3 || b(1) < 0x30 || b(1) > 0x39 || b(2) < 0x81 || b(2) > 0xFE || b(3) < 0x30 ||
      b(3) > 0x39)
    return -1;
  const uint32_t linear = (((b(0) - 0x81) * 10 + (b(1) - 0x30)) * 126 + (b(2) - 0x81)) * 10 + (b(3) - 0x30);
  const int64_t code = static_cast<int64_t>(linear) - 189000 + 0x10000;
  const int64_t value = code - kStandInBase;
  return value >= 0 && IsStandInValue(static_cast<uint32_t>(value)) ? value : -1;
}

// Whether UTF-8 bytes hold a character of the area the stand-ins use
// (F3 B0 .. F3 BF): such a name is read byte by byte, as a legacy one.
bool HoldsStandInArea(std::string_view utf8) {
  for (size_t i = 0; i + 1 < utf8.size(); ++i)
    if (static_cast<uint8_t>(utf8[i]) == 0xF3 && (static_cast<uint8_t>(utf8[i + 1]) & 0xF0) == 0xB0) return true;
  return false;
}

bool ReadsInPairs(CodePage page) {
  return page == CodePage::Gbk || page == CodePage::Big5 || page == CodePage::ShiftJis || page == CodePage::EucKr;
}

// A legacy name's text: ASCII as it is, every other character of its best
// reading as one stand-in. A byte pair the reading takes as one character
// stays one, so a rule never changes half of it (Big5's "是" ends in "O").
std::string LegacyTextOf(std::string_view disk) {
  const bool pairs = ReadsInPairs(DecodeLegacy(disk, CodePage::Auto).used);
  std::string text;
  text.reserve(disk.size() * 3);
  for (size_t i = 0; i < disk.size();) {
    const uint8_t b = disk[i];
    if (b < 0x80) {
      text.push_back(disk[i++]);
    } else if (pairs && IsLead(b) && i + 1 < disk.size() && IsTrail(disk[i + 1])) {
      AppendGb18030(text, kStandInBase + (b << 8 | static_cast<uint8_t>(disk[i + 1])));
      i += 2;
    } else {
      AppendGb18030(text, kStandInBase + b);
      ++i;
    }
  }
  return text;
}

std::string TextOfDiskBytes(std::string_view disk) {
  if (!HoldsStandInArea(disk))
    if (auto text = Utf8ToGb18030(disk)) return *std::move(text);
  return LegacyTextOf(disk);
}

bool DiskBytesOfText(std::string_view text, std::string& disk) {
  if (IsAscii(text)) {
    disk.assign(text);
    return true;
  }
  auto utf8 = Gb18030ToUtf8(text);
  if (!utf8) return false;
  if (!HoldsStandInArea(*utf8)) {
    disk = *std::move(utf8);
    return true;
  }
  // Stand-ins go back to the disk as the bytes they hold.
  disk.clear();
  const std::string& u = *utf8;
  for (size_t i = 0; i < u.size();) {
    char32_t code = 0;
    const size_t len = std::max<size_t>(Utf8CharAt(u, i, code), 1);
    const uint32_t value = code - kStandInBase;
    if (len == 4 && code >= kStandInBase && IsStandInValue(value)) {
      if (value > 0xFF) disk.push_back(static_cast<char>(value >> 8));
      disk.push_back(static_cast<char>(value & 0xFF));
    } else {
      disk.append(u, i, len);
    }
    i += len;
  }
  return true;
}

template <typename Disk>
std::optional<Disk> DiskOfText(const Gb18030& text) {
  std::string disk;
  if (!DiskBytesOfText(text.view(), disk)) return std::nullopt;
  return Disk(std::move(disk));
}

}  // namespace

Gb18030 TextOfDiskName(const DiskName& disk) { return Gb18030(TextOfDiskBytes(disk.view())); }
Gb18030 TextOfDiskPath(const DiskPath& disk) { return Gb18030(TextOfDiskBytes(disk.view())); }

std::optional<DiskName> DiskNameOfText(const Gb18030& text) { return DiskOfText<DiskName>(text); }
std::optional<DiskPath> DiskPathOfText(const Gb18030& text) { return DiskOfText<DiskPath>(text); }

bool DiskNameOfText(std::string_view text, DiskName& disk) {
  // The buffer moves out and back in: no allocation for a name that fits it.
  std::string bytes = std::move(disk).bytes();
  const bool ok = DiskBytesOfText(text, bytes);
  disk = DiskName(std::move(bytes));
  return ok;
}

bool HoldsLegacyBytes(std::string_view text) {
  for (size_t i = 0; i < text.size(); i += CharLength(text, i))
    if (StandInAt(text, i) >= 0) return true;
  return false;
}

std::optional<LegacyReading> ReadLegacyText(std::string_view text) {
  if (!HoldsLegacyBytes(text)) return std::nullopt;
  LegacyReading reading;
  std::string shown, run;  // run: the bytes of legacy characters and the ASCII between them
  bool first = true;
  auto endRun = [&] {
    if (run.empty()) return;
    if (IsAscii(run)) {
      shown += run;
    } else {
      LegacyText decoded = DecodeLegacy(run, CodePage::Auto);
      shown += decoded.text;
      if (first) reading.page = decoded.used;
      first = false;
      reading.unreadable = reading.unreadable || decoded.unreadable;
    }
    run.clear();
  };
  for (size_t i = 0; i < text.size();) {
    const size_t len = CharLength(text, i);
    if (const int64_t value = StandInAt(text, i); value >= 0) {
      if (value > 0xFF) run.push_back(static_cast<char>(value >> 8));
      run.push_back(static_cast<char>(value & 0xFF));
    } else if (len == 1) {
      run.push_back(text[i]);
    } else {
      endRun();
      shown.append(text, i, len);
    }
    i += len;
  }
  endRun();
  reading.shown = Gb18030(std::move(shown));
  return reading;
}

}  // namespace velkaro
