// velkaro-cli tag-write --v1|--v2 [--title T] ... FILE: writes a complete tag
// of that version from the given fields (missing ones empty), as the tag
// window's "更新" writes it.
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/tag_text_output.h"
#include "tags/genre_table.h"
#include "tags/id3v1.h"
#include "tags/id3v2_writer.h"
#include "tags/tag_file.h"

namespace velkaro::cli {
namespace {

const std::map<std::string, std::string Id3v2Tag::*>& TextOptions() {
  static const std::map<std::string, std::string Id3v2Tag::*> options = {
      {"--title", &Id3v2Tag::title},         {"--artist", &Id3v2Tag::artist},
      {"--album", &Id3v2Tag::album},         {"--track", &Id3v2Tag::track},
      {"--year", &Id3v2Tag::year},           {"--comment", &Id3v2Tag::comment},
      {"--composer", &Id3v2Tag::composer},   {"--original-artist", &Id3v2Tag::originalArtist},
      {"--copyright", &Id3v2Tag::copyright}, {"--url", &Id3v2Tag::url},
      {"--encoded-by", &Id3v2Tag::encodedBy},
  };
  return options;
}

// A genre number of the table, written as digits.
std::optional<int> GenreNumber(const std::string& text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  int n = std::stoi(text);
  return n < kGenreCount ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

int RunTagWrite(const std::vector<std::string>& args) {
  int version = 0;
  Id3v2Tag tag;
  int genre = -1;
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
        std::optional<int> n = GenreNumber(value);
        if (!n) return UsageError("tag-write: --genre takes a genre number from 0 to 125");
        genre = *n;
        continue;
      }
      std::optional<std::string> text = ArgumentToTagText(value);
      if (!text) return UsageError("tag-write: " + a + " is not valid UTF-8");
      tag.*TextOptions().at(a) = *text;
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
  if (version == 1 && !tag.composer.empty() + !tag.originalArtist.empty() + !tag.copyright.empty() + !tag.url.empty() +
                          !tag.encodedBy.empty())
    return UsageError("tag-write: an ID3v1 tag has no composer, original artist, copyright, url or encoded-by");

  TagFile file(files[0], OpenMode::ReadWrite);
  bool ok;
  if (version == 1) {
    ok = WriteId3v1(file, tag.title, tag.artist, tag.album, tag.year, tag.comment, tag.track, genre);
  } else {
    // A chosen genre is written as the tag window writes a selected item: "(17)Rock".
    tag.genre = genre < 0 ? std::string() : "(" + std::to_string(genre) + ")" + GenreName(genre);
    ok = WriteId3v2(file, tag);
  }
  if (!ok) {
    std::cerr << "velkaro-cli: writing the ID3v" << version << " tag of " << files[0] << " failed\n";
    return kSomeFailed;
  }
  return kAllSucceeded;
}

}  // namespace velkaro::cli
