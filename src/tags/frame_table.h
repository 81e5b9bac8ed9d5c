#pragma once
// The frames this program knows, declared once for the reader and the writer:
// the twelve fields with their frames in the writer's template order, and the
// ID3v2.2 identifiers with their ID3v2.3 twins.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/tag_records.h"

namespace velkaro {

// What stands between a frame's header and its text.
enum class FramePrefix {
  Text,     // encoding byte
  Url,      // encoding byte, empty description and its terminator (WXXX)
  Comment,  // encoding byte, language "CHS", empty description and its terminator (COMM)
};

struct FieldFrame {
  std::string_view id;
  std::string Id3v2Tag::*field;
  FramePrefix prefix;
  uint8_t firstFlagByte;  // ID3v2.3 meaning: 0x40 discards the frame when the audio is altered
};

// In the template's order; the reader fills the same fields from the same frames.
inline const std::array<FieldFrame, 12>& FieldFrames() {
  static const std::array<FieldFrame, 12> frames = {{
      {"TRCK", &Id3v2Tag::track, FramePrefix::Text, 0x00},
      {"TENC", &Id3v2Tag::encodedBy, FramePrefix::Text, 0x40},
      {"WXXX", &Id3v2Tag::url, FramePrefix::Url, 0x00},
      {"TCOP", &Id3v2Tag::copyright, FramePrefix::Text, 0x00},
      {"TOPE", &Id3v2Tag::originalArtist, FramePrefix::Text, 0x00},
      {"TCOM", &Id3v2Tag::composer, FramePrefix::Text, 0x00},
      {"COMM", &Id3v2Tag::comment, FramePrefix::Comment, 0x00},
      {"TCON", &Id3v2Tag::genre, FramePrefix::Text, 0x00},
      {"TYER", &Id3v2Tag::year, FramePrefix::Text, 0x00},
      {"TALB", &Id3v2Tag::album, FramePrefix::Text, 0x00},
      {"TPE1", &Id3v2Tag::artist, FramePrefix::Text, 0x00},
      {"TIT2", &Id3v2Tag::title, FramePrefix::Text, 0x00},
  }};
  return frames;
}

// The language code the writer puts into its comment frame.
inline constexpr std::string_view kCommentLanguage = "CHS";

// The ID3v2.3 identifier of an ID3v2.2 one; "" when it has none.
std::string_view Id3v23IdOf(std::string_view id22);

// Four (or, for ID3v2.2, three) upper-case letters or digits.
bool IsFrameId(std::string_view id);

}  // namespace velkaro
