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
#include "cli/tag_text_output.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/tag_fields.h"
#include "tags/tag_update.h"

namespace velkaro::cli {
namespace {

// The field a tag-write option names, or null.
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

const char* TagWriteSynopsis() {
  static const std::string synopsis = [] {
    // One option per field, wrapped before the line would pass this width.
    constexpr size_t kWidth = 100;
    const std::string indent(10, ' ');
    std::string out = "tag-write --v1|--v2";
    size_t lineStart = 0;
    for (const TagFieldSpec& field : TagFields()) {
      const std::string item = "[" + std::string(field.option) + (field.value == FieldValue::Genre ? " N" : " T") + "]";
      if (out.size() - lineStart + 1 + item.size() > kWidth) {
        out += "\n";
        lineStart = out.size();
        out += indent + item;
      } else {
        out += " " + item;
      }
    }
    return out +
           " FILE   edit that tag: only the fields given change (T '' empties\n"
           "          one); the other fields, frames the program does not show (pictures, lyrics) and\n"
           "          the other tag stay as they are. A missing tag is created";
  }();
  return synopsis.c_str();
}

int RunTagWrite(const std::vector<std::string>& args) {
  int version = 0;
  TagFieldEdits edits;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--v1" || a == "--v2") {
      if (version != 0) return UsageError("tag-write: give one of --v1 and --v2");
      version = a == "--v1" ? 1 : 2;
    } else if (const TagFieldSpec* field = FieldOfOption(a)) {
      if (i + 1 >= args.size()) return UsageError("tag-write: " + a + " needs a value");
      const std::string& value = args[++i];
      if (field->value == FieldValue::Genre) {
        std::optional<int> genre = GenreNumber(value);
        if (!genre) return UsageError("tag-write: " + a + " takes a genre number from 0 to 125");
        edits[field->id] = std::to_string(*genre);
        continue;
      }
      std::optional<std::string> text = ArgumentToTagText(value);
      if (!text) return UsageError("tag-write: " + a + " is not valid UTF-8");
      edits[field->id] = *text;
    } else if (a == "--") {
      files.insert(files.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("tag-write: unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (version == 0) return UsageError("tag-write: give --v1 or --v2");
  if (files.size() != 1) return UsageError("tag-write: give exactly one file");
  const auto onlyInId3v2 = [&](const TagFieldSpec& field) { return !field.InId3v1() && edits[field.id]; };
  if (version == 1 && std::any_of(TagFields().begin(), TagFields().end(), onlyInId3v2))
    return UsageError("tag-write: an ID3v1 tag has no composer, original artist, copyright, url or encoded-by");

  const std::string& path = files[0];
  FileTags current = ReadFileTags(path);
  TagUpdateResult result;
  if (current.opened) result = UpdateFileTags(path, EditOneTag(current, version, edits));
  if (!current.opened || !result.opened) {
    std::cerr << "velkaro-cli: cannot open " << path
              << " for writing: " << FileErrorText(current.opened ? result.error : current.error) << '\n';
    return kSomeFailed;
  }
  if ((version == 1 ? result.id3v1 : result.id3v2) != TagOutcome::Written) {
    std::cerr << "velkaro-cli: writing the ID3v" << version << " tag of " << path
              << " failed: " << FileErrorText(result.error) << '\n';
    return kSomeFailed;
  }
  if (!result.id3v1Warning.empty())
    std::cerr << "velkaro-cli: " << path << ": " << TagTextToUtf8(result.id3v1Warning) << '\n';
  return kAllSucceeded;
}

}  // namespace velkaro::cli
