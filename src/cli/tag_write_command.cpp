// velkaro-cli tag-write --v1|--v2 [--title T] ... FILE: edits one tag of the
// file as the tag window does: both tags are read, only the fields given
// change (--title '' empties the title), and the tag is saved by the same
// update as the window's "更新". The other tag is left as it is.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/tag_text_output.h"
#include "tags/file_error_text.h"
#include "tags/save_backup.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/id3v1.h"
#include "tags/tag_fields.h"
#include "tags/tag_update.h"

namespace velkaro::cli {
namespace {

// The field a tag-write option names, or null (--v1, --v2).
const TagFieldSpec* FieldOfOption(std::string_view option) {
  for (const TagFieldSpec& field : TagFields())
    if (field.option == option) return &field;
  return nullptr;
}

// A genre number of the table, written as digits.
std::optional<int> GenreNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int n = std::stoi(text);
  return n < kGenreCount ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

int RunTagWrite(const ParsedArgs& args) {
  const int version = TagVersionOf(args);
  if (version == 0) return kUsageError;
  TagFieldEdits edits;
  for (const GivenOption& given : args.given) {
    const TagFieldSpec* field = FieldOfOption(given.spec->name);
    if (!field) continue;
    if (field->value == FieldValue::Genre) {
      std::optional<int> genre = GenreNumber(given.value);
      if (!genre) return UsageError("tag-write", "选项" + Quoted(given.spec->name) + "取 0 到 125 的流派编号");
      edits[field->id] = std::to_string(*genre);
      continue;
    }
    std::optional<std::string> text = ArgumentToTagText(given.value);
    if (!text) return UsageError("tag-write", "选项" + Quoted(given.spec->name) + "的值不是 UTF-8");
    edits[field->id] = *text;
  }
  const auto onlyInId3v2 = [&](const TagFieldSpec& field) { return !field.InId3v1() && edits[field.id]; };
  if (version == 1 && std::any_of(TagFields().begin(), TagFields().end(), onlyInId3v2))
    return UsageError("tag-write", "ID3v1 标签没有作曲家、原创者、版权、URL 和编码者");

  const std::vector<std::string>& files = args.operands;
  const std::string& path = files[0];
  // An ID3v1 tag would have to store another track than the one asked for.
  if (const std::optional<std::string>& track = edits[TagField::Track];
      version == 1 && track && !FitsId3v1Track(*track)) {
    std::cerr << "velkaro-cli: " << path << ": " << TagTextToUtf8(Id3v1TrackProblem(*track))
              << "; the file is left as it was\n";
    return kSomeFailed;
  }
  FileTags current = ReadFileTags(DiskPath(path));
  TagUpdateResult result;
  if (current.opened) result = UpdateFileTags(DiskPath(path), EditOneTag(current, version, edits));
  if (!current.opened || !result.opened) {
    std::cerr << "velkaro-cli: cannot open " << path
              << " for writing: " << FileErrorText(current.opened ? result.error : current.error) << '\n';
    return kSomeFailed;
  }
  if ((version == 1 ? result.id3v1 : result.id3v2) != TagOutcome::Written) {
    std::cerr << "velkaro-cli: writing the ID3v" << version << " tag of " << path
              << " failed: " << SaveErrorText(path, path, result.error) << '\n';
    return kSomeFailed;
  }
  if (!result.id3v1Warning.empty())
    std::cerr << "velkaro-cli: " << path << ": " << TagTextToUtf8(result.id3v1Warning) << '\n';
  return kAllSucceeded;
}

}  // namespace velkaro::cli
