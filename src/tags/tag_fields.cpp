/*
 * Builds the field table once, as a static array in TagField order, and derives names from it.
 * Each row ties a field to its command-line option, its labels, its ID3v1 width and its value
 * kind. It also ties the field to its Id3v2Tag member through a pointer to member and to its 2.3
 * and 2.4 frames. Its positions in the window and in the writer's template complete the row.
 */
#include "tags/tag_fields.h"

#include <algorithm>

#include "platform/codepage.h"

namespace velkaro {

// The track row has frameSlot 0 and boxPlace 0, so it is first in both orders. Encoded by has slot
// 1, and title has slot 11. Only the encoded-by row carries first flag byte 0x40; every other row
// has 0x00.
const std::array<TagFieldSpec, kTagFieldCount>& TagFields() {
  using enum TagField;
  using V = FieldValue;
  using K = FrameKind;
  // boxPlace: the track number beside the tick box on top, the ID3v2-only
  // fields last. frameSlot: the order of the frames in every tag this program
  // writes. 2.4 keeps the year in the recording time.
  // clang-format off
  static const std::array<TagFieldSpec, kTagFieldCount> fields = {{
      // id            option               label         box name      v1  value     member                     frame                               place slot
      {Title,          "--title",           Gb("歌曲名"), Gb("歌曲名"), 30, V::Line,  &Id3v2Tag::title,          {"TIT2", "TIT2", K::Text, 0x00},    1,  11},
      {Artist,         "--artist",          Gb("艺术家"), Gb("艺术家"), 30, V::Line,  &Id3v2Tag::artist,         {"TPE1", "TPE1", K::Text, 0x00},    2,  10},
      {Album,          "--album",           Gb("专辑"),   Gb("专辑"),   30, V::Line,  &Id3v2Tag::album,          {"TALB", "TALB", K::Text, 0x00},    3,  9},
      {Track,          "--track",           Gb("音轨 #"), Gb("音轨"),   1,  V::Track, &Id3v2Tag::track,          {"TRCK", "TRCK", K::Text, 0x00},    0,  0},
      {Year,           "--year",            Gb("年代"),   Gb("年代"),   4,  V::Year,  &Id3v2Tag::year,           {"TYER", "TDRC", K::Text, 0x00},    4,  8},
      {Genre,          "--genre",           Gb("流派"),   Gb("流派"),   1,  V::Genre, &Id3v2Tag::genre,          {"TCON", "TCON", K::Genre, 0x00},   5,  7},
      {Comment,        "--comment",         Gb("注释"),   Gb("注释"),   30, V::Lines, &Id3v2Tag::comment,        {"COMM", "COMM", K::Comment, 0x00}, 6,  6},
      {Composer,       "--composer",        Gb("作曲家"), Gb("作曲家"), 0,  V::Line,  &Id3v2Tag::composer,       {"TCOM", "TCOM", K::Text, 0x00},    8,  5},
      {OriginalArtist, "--original-artist", Gb("原创者"), Gb("原创者"), 0,  V::Line,  &Id3v2Tag::originalArtist, {"TOPE", "TOPE", K::Text, 0x00},    9,  4},
      {Copyright,      "--copyright",       Gb("版权"),   Gb("版权"),   0,  V::Line,  &Id3v2Tag::copyright,      {"TCOP", "TCOP", K::Text, 0x00},    7,  3},
      {Url,            "--url",             "URL",        "URL",        0,  V::Line,  &Id3v2Tag::url,            {"WXXX", "WXXX", K::Url, 0x00},     10, 2},
      {EncodedBy,      "--encoded-by",      Gb("编码者"), Gb("编码者"), 0,  V::Line,  &Id3v2Tag::encodedBy,      {"TENC", "TENC", K::Text, 0x40},    11, 1},
  }};
  // clang-format on
  return fields;
}

// Indexing by IndexOf relies on the rows standing in TagField order.
const TagFieldSpec& FieldSpec(TagField field) { return TagFields()[IndexOf(field)]; }

std::string TagFieldSpec::Name() const {
  std::string name(option.substr(2));
  std::replace(name.begin(), name.end(), '-', ' ');
  return name;
}

std::string FieldBoxName(const TagFieldSpec& field, int version) {
  std::string name = field.boxName;
  // Only fields kept in ID3v1 take the version number: Track with version 1 gives 音轨1编辑框.
  if (field.InId3v1()) name += std::to_string(version);
  return name + (field.value == FieldValue::Genre ? Gb("组合框") : Gb("编辑框"));
}

bool ScriptConverts(const TagFieldSpec& field) {
  return (field.value == FieldValue::Line || field.value == FieldValue::Lines) && field.id != TagField::Url;
}

}  // namespace velkaro
