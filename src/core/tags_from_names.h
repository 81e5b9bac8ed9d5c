#pragma once
// Tags from file names, the MP3 naming rule read backwards: the pattern
// "#4 - #1 - #2" reads track, artist and title out of "03 - 周杰伦 - 晴天.mp3".
// Texts are GB18030.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/rename_list.h"
#include "platform/legacy_text.h"

namespace velkaro {

// Why a pattern cannot be read back from names ("" when it can): it is
// empty, holds no field, or has two fields with nothing between them.
std::string NamePatternProblem(std::string_view pattern);

struct NameTagFields {
  bool fits = false;
  std::string reason;  // why the name does not fit, when it does not
  // By reference: [0] artist (#1), [1] title, [2] album, [3] track, [4] year, [5] genre.
  std::array<std::optional<std::string>, 6> fields;
};

// The fields of the pattern read from an MP3 file's name (extension left
// out). Literal text matches regardless of case; a field takes as little as
// the rest allows and is trimmed of spaces; a field given twice must read
// the same both times. A name that does not fit gets no field at all.
NameTagFields ReadTagsFromName(std::string_view pattern, std::string_view name);

// "艺术家=周杰伦; 歌曲名=晴天" in pattern order, or "跳过：" and the reason.
std::string NameFieldsText(const NameTagFields& fields);

enum class NameTagOutcome { Skipped, Written, Failed };

// Writes the fields into the chosen tag versions of the file through the tag
// window's update: fields the name does not give keep what the tag held. A
// name that does not fit is skipped without touching the file. The tags' text
// without an encoding is read under tagText.
NameTagOutcome WriteTagsFromName(const DiskPath& diskPath, const NameTagFields& fields, bool id3v1, bool id3v2,
                                 CodePage tagText = CodePage::Auto, std::string* id3v1Warning = nullptr);

class TagFile;
// The same through a file open for writing (its tags are read from it too):
// one opening per file; with the file in a batch, flushed with the batch.
NameTagOutcome WriteTagsFromName(TagFile& file, const NameTagFields& fields, bool id3v1, bool id3v2,
                                 CodePage tagText = CodePage::Auto, std::string* id3v1Warning = nullptr);

struct TagsFromNamesTotals {
  int written = 0, failed = 0, skipped = 0;
  // What the ID3v1 tags could not keep, one "name: text" per file (see Id3v1WriteWarning).
  std::vector<std::string> warnings;
};

// Reads the fields of rows 0..count-1 and shows them in the "新文件名" cells.
std::vector<NameTagFields> PreviewTagsFromNames(RenameList& list, std::string_view pattern);

// Writes every row that fits and marks its "MP3标签状态" cell with the
// outcome, once the batch is flushed (one flush per file system, see SaveBatch).
TagsFromNamesTotals WriteTagsFromNames(RenameList& list, const std::vector<NameTagFields>& fields, bool id3v1,
                                       bool id3v2, CodePage tagText = CodePage::Auto);

}  // namespace velkaro
