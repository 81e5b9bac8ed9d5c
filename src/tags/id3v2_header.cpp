#include "tags/id3v2_header.h"

#include <algorithm>

#include "tags/byte_numbers.h"
#include "tags/frame_table.h"

namespace velkaro {

std::optional<Id3v2Header> ParseId3v2Header(std::string_view b) {
  if (b.size() < kId3v2HeaderSize || b.substr(0, 3) != "ID3") return std::nullopt;
  for (size_t i = 3; i < 6; ++i)
    if (ByteAt(b, i) == 0xFF) return std::nullopt;
  if (!IsSyncsafe(b, 6)) return std::nullopt;
  Id3v2Header h;
  h.major = ByteAt(b, 3);
  h.revision = ByteAt(b, 4);
  h.flags = ByteAt(b, 5);
  h.bodySize = Syncsafe32(b, 6);
  return h;
}

uint32_t Id3v2TagSize(std::string_view sizeBytes) { return Syncsafe32(sizeBytes, 0) + kId3v2HeaderSize; }

bool HasId3v2(TagFile& file) {
  return ParseId3v2Header(file.Read(0, kId3v2HeaderSize).value_or(std::string())).has_value();
}

std::string Id3v2FrameArea(const Id3v2Header& h, std::string_view tagBytes) {
  if (h.major < 2 || h.major > 4) return {};
  if (h.major == 2 && (h.flags & 0x40)) return {};  // 2.2 "compression": no scheme was ever defined
  size_t end = static_cast<size_t>(std::min<uint64_t>(tagBytes.size(), kId3v2HeaderSize + uint64_t{h.bodySize}));
  if (end <= kId3v2HeaderSize) return {};
  std::string_view body = tagBytes.substr(kId3v2HeaderSize, end - kId3v2HeaderSize);
  std::string area = h.major <= 3 && h.Unsynchronised() ? UndoUnsynchronisation(body) : std::string(body);
  if (h.HasExtendedHeader() && area.size() >= 4 && !IsFrameId(std::string_view(area).substr(0, 4))) {
    // Some taggers set the flag without writing an extended header: frames
    // follow at once, which the test above recognises.
    uint32_t size = h.major == 3 ? BigEndian32(area, 0) + 4 : Syncsafe32(area, 0);
    area.erase(0, std::min<size_t>(size, area.size()));
  }
  return area;
}

}  // namespace velkaro
