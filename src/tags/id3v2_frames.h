#pragma once
// Walking the frames of an ID3v2 tag one after the other, and getting at the
// content of one frame (per-frame unsynchronisation, zlib, encryption).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkaro {

struct Id3v2Frame {
  std::string_view id;    // as stored: three characters in 2.2, four otherwise
  uint16_t flags = 0;     // as stored (their meaning differs between 2.3 and 2.4); 0 in 2.2
  std::string_view data;  // everything after the frame header, cut at the end of the area
  size_t offset = 0;      // of the frame header within the frame area
  size_t headerSize = 0;
};

// Walks a frame area (see Id3v2FrameArea). Padding, the end of the area or
// bytes that are no frame header end the walk. In 2.4 a frame size is read
// syncsafe, unless only the plain reading lands on the next frame (a known
// bug of a popular player wrote plain sizes).
class Id3v2FrameWalker {
 public:
  Id3v2FrameWalker(std::string_view area, uint8_t major) : area_(area), major_(major) {}
  bool Next(Id3v2Frame& frame);
  // Where the frames end: the start of padding or of what follows the last frame.
  size_t Position() const { return at_; }

 private:
  bool LandsOnFrame(uint64_t next) const;

  std::string_view area_;
  uint8_t major_;
  size_t at_ = 0;
};

// A frame's content with its format undone: per-frame unsynchronisation (2.4,
// or the whole tag's flag in 2.4), the extra header bytes of grouping,
// encryption and data length, and zlib compression. nullopt for an encrypted
// frame or compressed data that will not inflate. inflateLimit bounds the
// inflated size.
std::optional<std::string> Id3v2FrameContent(const Id3v2Frame& frame, uint8_t major, bool tagUnsynchronised,
                                             size_t inflateLimit);

}  // namespace velkaro
