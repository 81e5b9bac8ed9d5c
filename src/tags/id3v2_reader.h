#pragma once
// Reading the twelve fields of an ID3v2.2, 2.3 or 2.4 tag at the start of a file.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/legacy_text.h"
#include "tags/id3v2_header.h"
#include "tags/tag_fields.h"
#include "tags/tag_file.h"
#include "tags/tag_records.h"

namespace velkaro {

// True and all twelve fields set (empty for missing frames) when the file
// starts with a tag; false and the record untouched otherwise. Text without an
// encoding (encoding 0) is read under choice; found, when given, tells per
// field what it was read as.
bool ReadId3v2(TagFile& file, Id3v2Tag& tag, CodePage choice = CodePage::Auto, FieldReadings* found = nullptr);

// By TagField: for the comment and the URL, where the frame the field was read
// from starts within the frame area (see Id3v2FrameArea); nullopt for the
// other fields and for a field no frame gave. A save replaces that frame only.
using ShownFrames = std::array<std::optional<size_t>, kTagFieldCount>;

// The same from a tag's bytes, header first; the bytes may end before the tag does.
bool ParseId3v2Tag(std::string_view tagBytes, Id3v2Tag& tag, CodePage choice = CodePage::Auto,
                   FieldReadings* found = nullptr, ShownFrames* shown = nullptr);

// The text of the first frame with this (ID3v2.3 style) identifier, or "".
std::string ReadId3v2Frame(std::string_view tagBytes, std::string_view id, CodePage choice = CodePage::Auto);

// The tag's bytes as the file holds them: header, body and footer, cut at the
// end of the file. Empty when the file does not start with a tag; an error
// when the file cannot be read (which is not the same as having no tag).
FileResult<std::string> ReadId3v2Bytes(TagFile& file);

}  // namespace velkaro
