#include "tags/tag_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "id3_fixtures.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/tag_update.h"

namespace velkaro {
namespace {

// Places, slots, options and frames each name one field: a slot given twice
// would leave a frame out of every tag written.
TEST(TagFields, EveryRowHasPlacesAndNamesOfItsOwn) {
  std::set<int> places, slots;
  std::set<std::string_view> options, frames;
  for (size_t i = 0; i < TagFields().size(); ++i) {
    const TagFieldSpec& field = TagFields()[i];
    SCOPED_TRACE(std::string(field.option));
    EXPECT_EQ(IndexOf(field.id), i);
    EXPECT_EQ(&FieldSpec(field.id), &field);
    EXPECT_TRUE(field.option.starts_with("--"));
    EXPECT_FALSE(field.label.empty());
    places.insert(field.boxPlace);
    slots.insert(field.frameSlot);
    options.insert(field.option);
    frames.insert(field.frame.id);
  }
  for (const std::set<int>& order : {places, slots}) {
    ASSERT_EQ(order.size(), kTagFieldCount);
    EXPECT_EQ(*order.begin(), 0);
    EXPECT_EQ(*order.rbegin(), static_cast<int>(kTagFieldCount) - 1);
  }
  EXPECT_EQ(options.size(), kTagFieldCount);
  EXPECT_EQ(frames.size(), kTagFieldCount);
}

// A value each field holds in both tag kinds as it was given: texts beyond
// ASCII (UTF-16 in ID3v2, code page 936 in ID3v1) within the ID3v1 widths.
std::string NewValue(const TagFieldSpec& field) {
  switch (field.value) {
    case FieldValue::Track:
      return "12";
    case FieldValue::Year:
      return "2024";
    case FieldValue::Genre:
      return "17";
    case FieldValue::Lines:
    case FieldValue::Line:
    default:
      return Gb("新") + field.Name();
  }
}

// A file with both tags, every field holding a text of its own.
std::string FileWithBothTags(const test::TempFolder& folder) {
  const std::string path = folder.Write("start.mp3", test::Audio(400));
  TagUpdateRequest start;
  start.id3v1 = start.id3v2 = TagAction::Write;
  Id3v1Tag v1;
  for (const TagFieldSpec& field : TagFields()) {
    field.Of(start.v2) = "old " + field.Name();
    if (field.InId3v1()) field.Of(v1) = "old " + field.Name();
  }
  v1.track = "3";
  v1.year = "1990";
  v1.genre = "0";
  start.v1 = Id3v1TextsOf(v1);
  start.v2.genre = "(0)Blues";
  EXPECT_EQ(UpdateFileTags(DiskPath(path), start).id3v2, TagOutcome::Written);
  return folder.Read("start.mp3");
}

// One field edited in one tag is written, reads back, and nothing else changes:
// not the tag's other fields, not the other tag. A field ID3v1 does not hold,
// given for ID3v1, changes nothing.
TEST(TagFields, EachFieldRoundTripsThroughAnEditOfEitherTag) {
  test::TempFolder folder;
  const std::string start = FileWithBothTags(folder);
  const std::string startPath = folder / "start.mp3";
  const FileTags before = ReadFileTags(DiskPath(startPath));
  ASSERT_TRUE(before.hasId3v1 && before.hasId3v2);
  ASSERT_EQ(before.id3v2.genre, "Blues");

  for (const TagFieldSpec& field : TagFields()) {
    for (int version : {1, 2}) {
      SCOPED_TRACE(field.Name() + " in ID3v" + std::to_string(version));
      const std::string path = folder.Write("song.mp3", start);
      TagFieldEdits edits;
      edits[field.id] = NewValue(field);
      const TagUpdateResult result = UpdateFileTags(DiskPath(path), EditOneTag(ReadFileTags(DiskPath(path)), version, edits));
      ASSERT_EQ(version == 1 ? result.id3v1 : result.id3v2, TagOutcome::Written);
      const FileTags after = ReadFileTags(DiskPath(path));
      ASSERT_TRUE(after.hasId3v1 && after.hasId3v2);

      Id3v1Tag v1 = before.id3v1;
      Id3v2Tag v2 = before.id3v2;
      if (version == 1 && field.InId3v1()) field.Of(v1) = NewValue(field);
      if (version == 2)
        field.Of(v2) = field.value == FieldValue::Genre ? GenreName(std::stoi(NewValue(field))) : NewValue(field);
      EXPECT_EQ(after.id3v1, v1);
      EXPECT_EQ(after.id3v2, v2);
    }
  }
}

}  // namespace
}  // namespace velkaro
