#pragma once
// The frames this program knows, for the reader and the writer: the twelve
// fields' frames (declared with the fields, see TagFields) in the writer's
// template order, and the ID3v2.2 identifiers with their ID3v2.3 twins.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/frame_kinds.h"
#include "tags/tag_fields.h"
#include "tags/tag_records.h"

namespace velkaro {

// A field's frame as the reader and the writer use it: the field's row of
// TagFields seen from the ID3v2 side.
struct FieldFrame {
  std::string_view id;    // ID3v2.3 (ID3v2.2 frames are read as their 2.3 twins)
  std::string_view id24;  // ID3v2.4, where it names the field differently
  std::string Id3v2Tag::*field;
  FrameKind kind;
  uint8_t firstFlagByte;  // ID3v2.3 meaning: 0x40 discards the frame when the audio is altered
  TagField which;

  // The frame this version writes, and reads first; the reader falls back on
  // the other identifier when a tag holds only that one.
  std::string_view IdFor(uint8_t major) const { return major == 4 ? id24 : id; }
  bool Names(std::string_view frameId) const { return frameId == id || frameId == id24; }
  // Frames of this field that carry a description of their own; the writer
  // keeps described ones as another program's data (iTunes' gapless data, for one).
  bool Described() const { return SpecOf(kind).descriptionAt != 0; }
};

// In the template's order (TagFieldSpec::frameSlot); the reader fills the same
// fields from the same frames.
const std::array<FieldFrame, kTagFieldCount>& FieldFrames();

// The field a frame of this identifier (in 2.3 or 2.4 terms) holds, or null.
const FieldFrame* FieldOfFrame(std::string_view id);

// The ID3v2.3 identifier of an ID3v2.2 one; "" when it has none.
std::string_view Id3v23IdOf(std::string_view id22);

// Four (or, for ID3v2.2, three) upper-case letters or digits.
bool IsFrameId(std::string_view id);

}  // namespace velkaro
