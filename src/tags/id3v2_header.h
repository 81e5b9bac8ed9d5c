#pragma once
// The 10-byte header that starts an ID3v2 tag, and where its frames begin.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tags/tag_file.h"

namespace velkaro {

constexpr size_t kId3v2HeaderSize = 10;

struct Id3v2Header {
  uint8_t major = 0;  // 2, 3 or 4 for the versions this program reads
  uint8_t revision = 0;
  uint8_t flags = 0;
  uint32_t bodySize = 0;  // after the header, without a 2.4 footer

  bool Unsynchronised() const { return flags & 0x80; }
  bool HasExtendedHeader() const { return major >= 3 && (flags & 0x40); }
  bool HasFooter() const { return major == 4 && (flags & 0x10); }
  // Header, body and footer: the bytes the tag claims at the start of the file.
  uint64_t TotalSize() const { return kId3v2HeaderSize + uint64_t{bodySize} + (HasFooter() ? 10 : 0); }
};

// "ID3", version, revision and flags below 0xFF, size bytes below 0x80.
std::optional<Id3v2Header> ParseId3v2Header(std::string_view bytes);

// The frames area of a whole tag (header included in tagBytes, possibly cut
// short by the end of the file): tag-wide unsynchronisation of 2.2/2.3 undone,
// an extended header skipped. Empty for a compressed 2.2 tag or an unknown version.
// skipped, when given, receives the extended header's size within the area.
std::string Id3v2FrameArea(const Id3v2Header& header, std::string_view tagBytes, size_t* skipped = nullptr);

// Where the tag at the start of these bytes really ends: after its last frame
// and the zero bytes of padding that follow, never beyond the size field's
// claim nor beyond bytes (the caller cuts them at the end of the file or the
// start of an ID3v1 tag). claimFits tells whether the claimed end lies
// within bytes. nullopt when the frames cannot be walked (an unknown
// version, a compressed 2.2 tag) and the claim does not fit either.
std::optional<uint64_t> Id3v2TagExtent(std::string_view bytes, bool claimFits);

}  // namespace velkaro
