// velkaro-cli tag-write --v1|--v2 [--title T] ... FILE: edits one tag of the
// file as the tag window does: both tags are read, only the fields given
// change (--title '' empties the title), and the tag is saved by the same
// update as the window's "更新". The other tag is left as it is.
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/tag_text_output.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"
#include "tags/genre_table.h"
#include "tags/tag_update.h"

namespace velkaro::cli {
namespace {

const std::map<std::string, std::optional<std::string> TagFieldEdits::*>& TextOptions() {
  static const std::map<std::string, std::optional<std::string> TagFieldEdits::*> options = {
      {"--title", &TagFieldEdits::title},
      {"--artist", &TagFieldEdits::artist},
      {"--album", &TagFieldEdits::album},
      {"--track", &TagFieldEdits::track},
      {"--year", &TagFieldEdits::year},
      {"--comment", &TagFieldEdits::comment},
      {"--composer", &TagFieldEdits::composer},
      {"--original-artist", &TagFieldEdits::originalArtist},
      {"--copyright", &TagFieldEdits::copyright},
      {"--url", &TagFieldEdits::url},
      {"--encoded-by", &TagFieldEdits::encodedBy},
  };
  return options;
}

// A genre number of the table, written as digits.
std::optional<int> GenreNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int n = std::stoi(text);
  return n < kGenreCount ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

int RunTagWrite(const std::vector<std::string>& args) {
  int version = 0;
  TagFieldEdits edits;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--v1" || a == "--v2") {
      if (version != 0) return UsageError("tag-write: give one of --v1 and --v2");
      version = a == "--v1" ? 1 : 2;
    } else if (a == "--genre" || TextOptions().count(a)) {
      if (i + 1 >= args.size()) return UsageError("tag-write: " + a + " needs a value");
      const std::string& value = args[++i];
      if (a == "--genre") {
        edits.genre = GenreNumber(value);
        if (!edits.genre) return UsageError("tag-write: --genre takes a genre number from 0 to 125");
        continue;
      }
      std::optional<std::string> text = ArgumentToTagText(value);
      if (!text) return UsageError("tag-write: " + a + " is not valid UTF-8");
      edits.*TextOptions().at(a) = *text;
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
  if (version == 1 && (edits.composer || edits.originalArtist || edits.copyright || edits.url || edits.encodedBy))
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
  return kAllSucceeded;
}

}  // namespace velkaro::cli
