#pragma once
// The 128-byte ID3v1 / ID3v1.1 block at the end of an MP3 file.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/legacy_text.h"
#include "tags/tag_fields.h"
#include "tags/tag_file.h"
#include "tags/tag_records.h"

namespace velkaro {

constexpr size_t kId3v1Size = 128;

// The last 128 bytes of the file start with "TAG".
bool HasId3v1(TagFile& file);

// 1 and all seven fields set when the file has a tag; 0 and the record
// untouched otherwise. The fields carry no encoding: they are read under
// choice, and found, when given, tells per field what each was read as.
int ReadId3v1(TagFile& file, Id3v1Tag& tag, CodePage choice = CodePage::Auto, FieldReadings* found = nullptr);

// Decodes a 128-byte block; false (record untouched) when it is not a tag.
bool ParseId3v1(std::string_view block, Id3v1Tag& tag, CodePage choice = CodePage::Auto,
                FieldReadings* found = nullptr);

// A text field's bytes: ISO-8859-1 when the text fits it, else GBK (never a
// four-byte GB18030 form), cut at a character boundary to width bytes.
// Characters neither holds are left out and listed; readsBack says whether
// the bytes read back, under the automatic reading, as the text they keep.
struct Id3v1Field {
  std::string bytes;
  std::vector<std::string> leftOut;  // GB18030 characters, in text order
  bool readsBack = true;
};
Id3v1Field EncodeId3v1Field(std::string_view text, size_t width);

// The largest track number the one byte of ID3v1.1 holds.
constexpr int kMaxId3v1Track = 255;

// Whether a track text, read as the track box reads it (full-width digits
// too, "7/12" as 7), fits the ID3v1 track byte: no number, or 0 to 255.
bool FitsId3v1Track(std::string_view trackText);

// The block for these texts (GB18030, each field as EncodeId3v1Field stores
// it). trackText is read as the track box reads it; a number that does not
// fit the byte (see FitsId3v1Track) leaves it empty, never another track;
// genreNumber -1 (no genre chosen) is stored as 255. A comment longer than 28 bytes is kept whole
// up to 30 bytes when there is no track number (the older layout).
std::string BuildId3v1Block(std::string_view title, std::string_view artist, std::string_view album,
                            std::string_view year, std::string_view comment, std::string_view trackText,
                            int genreNumber);

// Overwrites the file's tag or appends one; on failure (its error code) the
// file is as it was.
std::error_code WriteId3v1(TagFile& file, std::string_view title, std::string_view artist, std::string_view album,
                           std::string_view year, std::string_view comment, std::string_view trackText,
                           int genreNumber);

// Cuts the tag off the file. Done (an empty error code) when there was none or
// it was removed; an error when the file is not open for writing and holds a
// tag, or is not open.
std::error_code RemoveId3v1(TagFile& file);

}  // namespace velkaro
