#pragma once
// What the tag window's "更新" does to a file: each tag kept, written from
// the boxes, or removed, all through one opening of the file for writing.
// Also the genre and width rules of the window's boxes. Texts are GB18030.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_layer.h"
#include "text/text_types.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_fields.h"
#include "tags/tag_records.h"

namespace velkaro {

enum class TagAction { Keep, Write, Remove };

struct Id3v1Texts {
  std::string title, artist, album, year, comment;
  std::string track;  // as the track box holds it
  int genre = -1;     // genre byte to store; -1 stores 255 (none)
};

// The texts of an ID3v1 record as written back: its genre text is the genre byte's number ("" for none).
Id3v1Texts Id3v1TextsOf(const Id3v1Tag& tag);

struct TagUpdateRequest {
  TagAction id3v1 = TagAction::Keep;
  Id3v1Texts v1;
  TagAction id3v2 = TagAction::Keep;
  Id3v2Tag v2;
  // The code page v2's texts were read under, and whether the frames that
  // stay have their text without an encoding re-encoded (see Id3v2WriteOptions).
  Id3v2WriteOptions v2Options;
};

// What an ID3v1 block written from these texts cannot keep, for the user
// (GB18030): the characters neither ISO-8859-1 nor GBK holds, left out, and
// fields whose bytes would read back as other text. "" when every field
// reads back as given (up to its width).
std::string Id3v1WriteWarning(const Id3v1Texts& texts);

// Why a track text cannot go into an ID3v1 tag (GB18030): its number is
// beyond what the tag's one byte holds. "" when it fits (see FitsId3v1Track).
std::string Id3v1TrackProblem(std::string_view trackText);

enum class TagOutcome { Untouched, Written, WriteFailed, Removed, RemoveFailed };

struct TagUpdateResult {
  // False when the file could not be opened for writing: nothing was done.
  bool opened = false;
  TagOutcome id3v1 = TagOutcome::Untouched;
  TagOutcome id3v2 = TagOutcome::Untouched;
  // The first cause of a failure (see FileErrorText); empty when all went well.
  std::error_code error;
  // Id3v1WriteWarning of the texts written, when the ID3v1 tag was written.
  std::string id3v1Warning;
};

// The ID3v1 tag first, then the ID3v2 tag; a failure of one does not stop the other.
TagUpdateResult UpdateFileTags(const DiskPath& path, const TagUpdateRequest& request,
                               FileLayer& layer = SystemFileLayer());
class TagFile;
// The same through a file already open for writing (opened is whether it is open).
TagUpdateResult UpdateFileTags(TagFile& file, const TagUpdateRequest& request);

// Changes to some fields of one tag; a field left unset keeps its text. A
// genre is given by its number in the genre table, as decimal text (the way
// Id3v1Tag holds it).
struct TagFieldEdits {
  std::array<std::optional<std::string>, kTagFieldCount> texts;  // by TagField

  std::optional<std::string>& operator[](TagField field) { return texts[IndexOf(field)]; }
  const std::optional<std::string>& operator[](TagField field) const { return texts[IndexOf(field)]; }
};

struct FileTags;

// The request that writes one tag (version 1 or 2) of a file as it is now
// (current, as ReadFileTags gives it) with only the given fields changed, and
// keeps the other tag: what the tag window asks for when the user edits some
// boxes of one group and presses "更新". Fields left alone keep their
// frames as they are (the ID3v2 genre too); the ID3v1 genre byte stays.
TagUpdateRequest EditOneTag(const FileTags& current, int version, const TagFieldEdits& edits);

// The genre of the table a text names (ASCII case ignored), or -1.
int GenreNamed(std::string_view text);

// "(17)Rock" for genre 17.
std::string Id3v2GenreText(int genre);

// What the ID3v2 genre box writes: a genre of the table as "(n)Name",
// any other text as it stands.
std::string Id3v2GenreToWrite(std::string_view boxText);

}  // namespace velkaro
