#include "platform/disk_name_text.h"

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// A byte of a name that is neither UTF-8 nor GB18030 stands in the text as a
// private-use character, U+F700 + byte, so that a rule leaves it as it is
// and the run writes the byte back unchanged. A name that really holds one of
// these characters has its bytes escaped the same way, so no two names meet.
const std::string& EscapeOf(unsigned char byte) {
  static const std::vector<std::string> escapes = [] {
    std::vector<std::string> table(256);
    for (int b = 0x80; b < 0x100; ++b) {
      const char32_t c = kStrayByteBase + b;
      const char utf8[] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (c & 0x3F))};
      table[b] = Utf8ToGb18030(std::string_view(utf8, 3)).value_or("?");
    }
    return table;
  }();
  return escapes[byte];
}

// Whether UTF-8 bytes hold a stand-in character (EF 9E xx or EF 9F xx).
bool HoldsEscapeCode(std::string_view utf8) {
  for (size_t i = 0; i + 2 < utf8.size(); ++i)
    if (static_cast<unsigned char>(utf8[i]) == 0xEF && (static_cast<unsigned char>(utf8[i + 1]) & 0xFE) == 0x9E)
      return true;
  return false;
}

std::string TextOfDiskBytes(std::string_view disk) {
  if (auto text = Utf8ToGb18030(disk); text && !HoldsEscapeCode(disk)) return *std::move(text);
  if (IsValidGb18030(disk) && !Utf8ToGb18030(disk)) return std::string(disk);
  std::string shown;
  shown.reserve(disk.size() * 2);
  for (size_t i = 0; i < disk.size();) {
    unsigned char b = disk[i];
    char32_t code = 0;
    size_t len = b < 0x80 ? 1 : Utf8CharAt(disk, i, code);
    if (len == 1) {
      shown.push_back(disk[i]);
    } else if (len > 1 && !IsStrayByteStandIn(code)) {
      shown += Utf8ToGb18030(disk.substr(i, len)).value_or(EscapeOf(b));
    } else {
      len = 1;
      shown += EscapeOf(b);
    }
    i += len;
  }
  return shown;
}

bool DiskBytesOfText(std::string_view text, std::string& disk) {
  if (IsAscii(text)) {
    disk.assign(text);
    return true;
  }
  auto utf8 = Gb18030ToUtf8(text);
  if (!utf8) return false;
  if (!HoldsEscapeCode(*utf8)) {
    disk = *std::move(utf8);
    return true;
  }
  // Escaped bytes go back to the disk as the bytes they were.
  disk.clear();
  const std::string& u = *utf8;
  for (size_t i = 0; i < u.size(); ++i) {
    unsigned char b = u[i];
    if (b == 0xEF && i + 2 < u.size() && (static_cast<unsigned char>(u[i + 1]) & 0xFE) == 0x9E) {
      disk.push_back(static_cast<char>(0x80 + (((u[i + 1] & 1) << 6) | (u[i + 2] & 0x3F))));
      i += 2;
    } else {
      disk.push_back(u[i]);
    }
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

}  // namespace velkaro
