#pragma once
// Writing and removing the ID3v2 tag at the start of a file.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/legacy_text.h"
#include "tags/tag_file.h"
#include "tags/tag_records.h"

namespace velkaro {

// A text frame beyond the twelve fields' (a sort order, say), which both
// versions name alike.
struct OtherTextFrame {
  std::string id;    // "TSOP"
  std::string text;  // GB18030; empty removes the frame
};

// How a write treats the old tag's text without an encoding (encoding 0),
// and the other text frames it sets.
struct Id3v2WriteOptions {
  // The code page the caller's texts were read under: a field whose text is
  // the old frame's, read so, keeps that frame.
  CodePage reading = CodePage::Auto;
  // Every frame that stays (the fields' and the others) and holds such text
  // beyond ASCII is written again as UTF-16, read under `reading`; one whose
  // bytes that code page cannot read stays as it is.
  bool convertLegacy = false;
  // Each written in place of the old tag's first frame of its identifier (its
  // other frames of that identifier dropped), or after the kept frames when
  // the old tag has none.
  std::vector<OtherTextFrame> setFrames = {};
};

// Bytes of padding after the frames of a tag written anew.
constexpr size_t kId3v2Padding = 877;

// A fresh ID3v2.3 tag for a file without one: the twelve frames in the
// template's order (empty ones too), then the padding. ASCII texts are stored
// as they are (1024 bytes plus the texts' lengths in all); a text with other
// characters as UTF-16 with a byte order mark.
std::string BuildId3v2Tag(const Id3v2Tag& tag);

// The new tag for a file whose current tag (possibly none) is oldTag: the
// twelve frames, then the old tag's frames the writer does not produce
// (pictures, lyrics, other frames) in their order. It fills oldSpace bytes
// when it fits there; otherwise it gets the usual padding. A 2.4 tag stays
// 2.4 so that its frames keep their meaning; others become 2.3.
std::string BuildId3v2TagFor(const Id3v2Tag& tag, std::string_view oldTag, uint64_t oldSpace,
                             const Id3v2WriteOptions& options = {});

// Puts the new tag in place of the old one (or in front of the audio); the
// first error met, with the file unchanged, when any step fails.
std::error_code WriteId3v2(TagFile& file, const Id3v2Tag& tag, const Id3v2WriteOptions& options = {});

// Removes the tag; done (an empty error code) when there was none or it was
// removed. An error when the file is not open or cannot be written, the file
// unchanged.
std::error_code RemoveId3v2(TagFile& file);

}  // namespace velkaro
