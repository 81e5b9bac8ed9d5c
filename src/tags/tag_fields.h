#pragma once
// The twelve tag fields, declared once. Each row says how the field is named
// on the command line and labelled in the tag window, how wide the ID3v1
// record keeps it, which member of the tag records holds it and which frame
// of an ID3v2 tag stores it. The edits, the tag window, the tag commands of
// velkaro-cli and the ID3v2 reader and writer all walk this table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/frame_kinds.h"
#include "tags/tag_records.h"
#include "tags/tag_text.h"

namespace velkaro {

// In the order `velkaro-cli tags` prints the fields.
enum class TagField {
  Title,
  Artist,
  Album,
  Track,
  Year,
  Genre,
  Comment,
  Composer,
  OriginalArtist,
  Copyright,
  Url,
  EncodedBy
};
inline constexpr size_t kTagFieldCount = 12;
// The field's position in TagField order, for arrays of one entry per field.
inline constexpr size_t IndexOf(TagField field) { return static_cast<size_t>(field); }

// What each field's text without an encoding was read as, by TagField.
using FieldReadings = std::array<FieldReading, kTagFieldCount>;

// What a field's text is, which decides its box in the tag window and how an edit reaches each tag.
enum class FieldValue {
  Line,   // free text on one line
  Lines,  // free text of several lines
  Year,   // free text, kept to its width in ID3v1 but never cut when copied there
  Track,  // a track number; ID3v1 keeps it as one byte
  Genre,  // a genre: in ID3v1 its number in the genre table, in ID3v2 its name or any text
};

// Where a field lives in an ID3v2 tag.
struct FieldFrameId {
  std::string_view id;    // ID3v2.3 (ID3v2.2 frames are read as their 2.3 twins)
  std::string_view id24;  // ID3v2.4, where it names the field differently
  FrameKind kind;
  uint8_t firstFlagByte;  // ID3v2.3 meaning: 0x40 discards the frame when the audio is altered
};

struct TagFieldSpec {
  TagField id;
  std::string_view option;  // of velkaro-cli tag-write
  std::string label;        // GB18030: the tag window's label before the box
  std::string boxName;      // GB18030: the start of the box's object name
  size_t id3v1Width;        // bytes of the ID3v1 record; 0 when only ID3v2 holds the field
  FieldValue value;
  std::string Id3v2Tag::*member;
  FieldFrameId frame;
  int boxPlace;   // the box's position among the tag window's boxes, top to bottom
  int frameSlot;  // the frame's position in the ID3v2 writer's template

  bool InId3v1() const { return id3v1Width > 0; }
  // "original artist" for "--original-artist": the name `velkaro-cli tags` prints.
  std::string Name() const;

  std::string& Of(Id3v2Tag& tag) const { return tag.*member; }
  const std::string& Of(const Id3v2Tag& tag) const { return tag.*member; }
  // Only for fields InId3v1, whose member Id3v2Tag takes from Id3v1Tag.
  std::string& Of(Id3v1Tag& tag) const { return tag.*static_cast<std::string Id3v1Tag::*>(member); }
  const std::string& Of(const Id3v1Tag& tag) const { return tag.*static_cast<std::string Id3v1Tag::*>(member); }
};

// In TagField order.
const std::array<TagFieldSpec, kTagFieldCount>& TagFields();
const TagFieldSpec& FieldSpec(TagField field);

// The object name of a field's box in the tag window's group of this version
// (1 or 2), GB18030: "歌曲名1编辑框", "流派2组合框", "版权编辑框" (a field of ID3v2 only
// has one box, and its name no number).
std::string FieldBoxName(const TagFieldSpec& field, int version);

// Whether 简繁转换 converts a field: those of free text, the URL aside.
bool ScriptConverts(const TagFieldSpec& field);

}  // namespace velkaro
