#pragma once
// The frames this program knows, declared once for the reader and the writer:
// the twelve fields with their frames in the writer's template order (with the
// identifier each version uses and how the frame holds its value), and the
// ID3v2.2 identifiers with their ID3v2.3 twins.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/tag_records.h"

namespace velkaro {

// How a frame holds its field's value, after the encoding byte.
enum class FrameKind {
  Text,     // the text; repeated frames add their values
  Genre,    // a text frame whose values are genre numbers or references, resolved to names
  Url,      // description and its terminator, then the URL (WXXX); the first frame counts
  Comment,  // language, description and its terminator, then the text (COMM); only
            // a frame without a description is the field, the first such one
};

struct FieldFrame {
  std::string_view id;    // ID3v2.3 (ID3v2.2 frames are read as their 2.3 twins)
  std::string_view id24;  // ID3v2.4, where it names the field differently
  std::string Id3v2Tag::*field;
  FrameKind kind;
  uint8_t firstFlagByte;  // ID3v2.3 meaning: 0x40 discards the frame when the audio is altered

  // The frame this version writes, and reads first; the reader falls back on
  // the other identifier when a tag holds only that one.
  std::string_view IdFor(uint8_t major) const { return major == 4 ? id24 : id; }
  bool Names(std::string_view frameId) const { return frameId == id || frameId == id24; }
  // Frames of this field that carry a description of their own; the writer
  // keeps described ones as another program's data (iTunes' gapless data, for one).
  bool Described() const { return kind == FrameKind::Url || kind == FrameKind::Comment; }
};

// In the template's order; the reader fills the same fields from the same frames.
inline const std::array<FieldFrame, 12>& FieldFrames() {
  static const std::array<FieldFrame, 12> frames = {{
      {"TRCK", "TRCK", &Id3v2Tag::track, FrameKind::Text, 0x00},
      {"TENC", "TENC", &Id3v2Tag::encodedBy, FrameKind::Text, 0x40},
      {"WXXX", "WXXX", &Id3v2Tag::url, FrameKind::Url, 0x00},
      {"TCOP", "TCOP", &Id3v2Tag::copyright, FrameKind::Text, 0x00},
      {"TOPE", "TOPE", &Id3v2Tag::originalArtist, FrameKind::Text, 0x00},
      {"TCOM", "TCOM", &Id3v2Tag::composer, FrameKind::Text, 0x00},
      {"COMM", "COMM", &Id3v2Tag::comment, FrameKind::Comment, 0x00},
      {"TCON", "TCON", &Id3v2Tag::genre, FrameKind::Genre, 0x00},
      // 2.4 keeps the year in the recording time.
      {"TYER", "TDRC", &Id3v2Tag::year, FrameKind::Text, 0x00},
      {"TALB", "TALB", &Id3v2Tag::album, FrameKind::Text, 0x00},
      {"TPE1", "TPE1", &Id3v2Tag::artist, FrameKind::Text, 0x00},
      {"TIT2", "TIT2", &Id3v2Tag::title, FrameKind::Text, 0x00},
  }};
  return frames;
}

// The field a frame of this identifier (in 2.3 or 2.4 terms) holds, or null.
const FieldFrame* FieldOfFrame(std::string_view id);

// The language code the writer puts into its comment frame.
inline constexpr std::string_view kCommentLanguage = "CHS";

// The ID3v2.3 identifier of an ID3v2.2 one; "" when it has none.
std::string_view Id3v23IdOf(std::string_view id22);

// Four (or, for ID3v2.2, three) upper-case letters or digits.
bool IsFrameId(std::string_view id);

}  // namespace velkaro
