#include "tags/id3v2_header.h"

#include <algorithm>

#include "tags/byte_numbers.h"
#include "tags/frame_table.h"
#include "tags/id3v2_frames.h"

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

std::string Id3v2FrameArea(const Id3v2Header& h, std::string_view tagBytes, size_t* skipped) {
  if (skipped) *skipped = 0;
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
    const size_t cut = std::min<size_t>(size, area.size());
    area.erase(0, cut);
    if (skipped) *skipped = cut;
  }
  return area;
}

}  // namespace velkaro

namespace velkaro {
namespace {

// The position in the stored (unsynchronised) body of the byte at areaPosition
// of the body with its unsynchronisation undone.
size_t StoredPosition(std::string_view body, size_t areaPosition) {
  size_t kept = 0, i = 0;
  for (; i < body.size() && kept < areaPosition; ++i) {
    if (body[i] == '\0' && i > 0 && static_cast<uint8_t>(body[i - 1]) == 0xFF) continue;
    ++kept;
  }
  return i;
}

}  // namespace

std::optional<uint64_t> Id3v2TagExtent(std::string_view bytes, bool claimFits) {
  std::optional<Id3v2Header> h = ParseId3v2Header(bytes);
  if (!h) return 0;
  const uint64_t claimed = h->TotalSize();
  // A size field may claim more than the tag holds - even more than the file -
  // and whatever lies past the frames and their padding is audio that a save
  // must keep; so the end is found by walking, not taken from the claim.
  if (h->major < 2 || h->major > 4 || (h->major == 2 && (h->flags & 0x40)))
    return claimFits ? std::optional<uint64_t>(claimed) : std::nullopt;
  if (h->HasFooter() && claimFits && bytes.substr(static_cast<size_t>(claimed) - 10, 3) == "3DI") return claimed;
  size_t skipped = 0;
  std::string area = Id3v2FrameArea(*h, bytes, &skipped);
  Id3v2FrameWalker walker(area, h->major);
  Id3v2Frame frame;
  while (walker.Next(frame)) {
  }
  size_t framesEnd = skipped + walker.Position();
  std::string_view body = bytes.substr(kId3v2HeaderSize);
  if (h->major <= 3 && h->Unsynchronised()) framesEnd = StoredPosition(body, framesEnd);
  uint64_t end = std::min<uint64_t>(kId3v2HeaderSize + framesEnd, bytes.size());
  const uint64_t stop = std::min<uint64_t>(claimed, bytes.size());
  while (end < stop && bytes[static_cast<size_t>(end)] == '\0') ++end;
  return end;
}

}  // namespace velkaro
