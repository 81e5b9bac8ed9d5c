/*
 * Walks the frames of an ID3v2 tag area and turns a frame's raw data into its content.
 * Id3v2FrameWalker::Next reads one header at the cursor, works out the frame size, clamps the data
 * to the area and moves the cursor past it. Id3v2FrameContent then removes per-version format
 * extras: the group byte, the size or data-length bytes, unsynchronisation and zlib compression.
 * An encrypted frame gives nullopt.
 */
#include "tags/id3v2_frames.h"

#include <zlib.h>

#include "tags/byte_numbers.h"
#include "tags/frame_table.h"

namespace velkaro {
namespace {

// Format flags as (2.3, 2.4) bits of the second flag byte.
constexpr uint16_t kCompressed23 = 0x0080, kEncrypted23 = 0x0040, kGrouped23 = 0x0020;
// ID3v2.4 moved the format flags to other bits; the data-length indicator adds four bytes before
// the data.
constexpr uint16_t kGrouped24 = 0x0040, kCompressed24 = 0x0008, kEncrypted24 = 0x0004, kUnsync24 = 0x0002,
                   kDataLength24 = 0x0001;

// The output is capped at limit, so a small compressed frame cannot grow without bound; going over
// it gives nullopt.
std::optional<std::string> Inflate(std::string_view in, size_t limit) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;
  std::string out;
  char chunk[16384];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    size_t got = sizeof chunk - zs.avail_out;
    if (out.size() + got > limit) {
      rc = Z_MEM_ERROR;
      break;
    }
    out.append(chunk, got);
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ended before the stream did
  }
  inflateEnd(&zs);
  // A stream cut short still gives the text that came before the cut.
  if (rc == Z_STREAM_END || (rc == Z_BUF_ERROR && !out.empty())) return out;
  return std::nullopt;
}

}  // namespace

// A plausible boundary is the area's end, a padding zero, or four identifier characters; this is
// used only to choose how to read a 2.4 size.
bool Id3v2FrameWalker::LandsOnFrame(uint64_t next) const {
  if (next == area_.size()) return true;
  if (next > area_.size()) return false;
  if (area_[next] == '\0') return true;  // padding
  return next + 4 <= area_.size() && IsFrameId(area_.substr(next, 4));
}

bool Id3v2FrameWalker::Next(Id3v2Frame& f) {
  size_t idSize = major_ == 2 ? 3 : 4;
  size_t headerSize = major_ == 2 ? 6 : 10;
  // A header needs 6 bytes in 2.2 and 10 bytes otherwise; fewer remaining bytes end the walk.
  if (at_ + headerSize > area_.size()) return false;
  std::string_view id = area_.substr(at_, idSize);
  if (!IsFrameId(id)) return false;  // padding or garbage ends the frames
  uint64_t size;
  if (major_ == 2) {
    size = BigEndian24(area_, at_ + 3);
  } else if (major_ == 3) {
    size = BigEndian32(area_, at_ + 4);
  } else {
    uint64_t syncsafe = Syncsafe32(area_, at_ + 4);
    uint64_t plain = BigEndian32(area_, at_ + 4);
    size = syncsafe;
    // For size bytes 00 00 01 00, syncsafe reads 128 and plain reads 256. Syncsafe stays when
    // every byte is below 0x80 and start+128 lands on a frame; otherwise plain is used when
    // start+256 lands or the bytes cannot be syncsafe.
    if (plain != syncsafe) {
      uint64_t start = at_ + headerSize;
      bool syncsafeLands = IsSyncsafe(area_, at_ + 4) && LandsOnFrame(start + syncsafe);
      if (!syncsafeLands && (LandsOnFrame(start + plain) || !IsSyncsafe(area_, at_ + 4))) size = plain;
    }
  }
  f.id = id;
  f.flags = major_ == 2 ? 0 : static_cast<uint16_t>(ByteAt(area_, at_ + 8) << 8 | ByteAt(area_, at_ + 9));
  f.offset = at_;
  f.headerSize = headerSize;
  size_t start = at_ + headerSize;
  size_t available = area_.size() - start;
  // A size past the area's end is cut to the bytes that remain, so the next call stops at the end.
  f.data = area_.substr(start, size < available ? static_cast<size_t>(size) : available);
  at_ = start + f.data.size();
  return true;
}

std::optional<std::string> Id3v2FrameContent(const Id3v2Frame& f, uint8_t major, bool tagUnsynchronised,
                                             size_t inflateLimit) {
  std::string_view data = f.data;
  if (major == 3) {
    bool compressed = f.flags & kCompressed23;
    if (f.flags & kEncrypted23) return std::nullopt;
    // In 2.3, a compressed frame starts with four size bytes and a grouped frame with one group
    // byte.
    size_t skip = (compressed ? 4 : 0) + ((f.flags & kGrouped23) ? 1 : 0);
    if (skip > data.size()) return std::nullopt;
    data.remove_prefix(skip);
    if (compressed) return Inflate(data, inflateLimit);
    return std::string(data);
  }
  if (major == 4) {
    if (f.flags & kEncrypted24) return std::nullopt;
    size_t skip = ((f.flags & kGrouped24) ? 1 : 0) + ((f.flags & kDataLength24) ? 4 : 0);
    if (skip > data.size()) return std::nullopt;
    data.remove_prefix(skip);
    // Unsynchronisation is undone before inflating, whether the frame or the whole tag carries it.
    std::string content = (f.flags & kUnsync24) || tagUnsynchronised ? UndoUnsynchronisation(data) : std::string(data);
    if (f.flags & kCompressed24) return Inflate(content, inflateLimit);
    return content;
  }
  // ID3v2.2 frames carry no format flags, so their data is their content.
  return std::string(data);
}

}  // namespace velkaro
