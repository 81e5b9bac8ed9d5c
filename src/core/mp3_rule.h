#pragma once
// New names of MP3 files from their ID3 tags, after a naming pattern.
#include <string>

#include "core/rename_list.h"
#include "platform/legacy_text.h"
#include "tags/tag_records.h"

namespace velkaro {

class TagSource;

enum class Mp3Priority { Id3v1First, Id3v2First };

struct Mp3RuleOptions {
  std::string pattern;  // GB18030, as the pattern box holds it
  Mp3Priority prefer = Mp3Priority::Id3v2First;
  // Where the tags come from; nullptr reads every file.
  TagSource* tags = nullptr;
  // How tag text without an encoding (ID3v1, ID3v2 encoding 0) is read.
  CodePage tagText = CodePage::Auto;
};

// The field of reference 1..6 (artist, title, album, track, year, genre).
const std::string& Mp3Field(const Id3v1Tag& tag, int reference);

// Computes newName of rows 0..n-1 and their "MP3标签状态" marks. An empty
// pattern empties every new name. A file that is not MP3 or has no tag gets
// an empty name and its mark; field texts go into the name as they stand, so
// a "/" from a tag leaves a name that the run refuses.
void ApplyMp3Rule(RenameList& list, int n, const Mp3RuleOptions& options);

}  // namespace velkaro
