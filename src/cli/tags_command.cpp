// velkaro-cli tags [--tsv] FILE...: both tags of each file, one line (TSV) or
// one block (readable) per file, in UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/tag_text_output.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"

namespace velkaro::cli {
namespace {

const char* const kV2Names[] = {"title",   "artist",   "album",           "track",     "year", "genre",
                                "comment", "composer", "original artist", "copyright", "url",  "encoded by"};
const char* const kV1Names[] = {"title", "artist", "album", "track", "year", "genre", "comment"};

std::vector<std::string> V2Fields(const Id3v2Tag& t) {
  return {t.title,   t.artist,   t.album,          t.track,     t.year, t.genre,
          t.comment, t.composer, t.originalArtist, t.copyright, t.url,  t.encodedBy};
}
std::vector<std::string> V1Fields(const Id3v1Tag& t) {
  return {t.title, t.artist, t.album, t.track, t.year, t.genre, t.comment};
}

void PrintTsv(const std::string& path, const FileTags& tags) {
  std::string line = EscapeTsv(path) + '\t' + (tags.hasId3v1 ? "1" : "0") + '\t' + (tags.hasId3v2 ? "1" : "0");
  for (const std::string& f : V2Fields(tags.id3v2)) line += '\t' + EscapeTsv(TagTextToUtf8(f));
  for (const std::string& f : V1Fields(tags.id3v1)) line += '\t' + EscapeTsv(TagTextToUtf8(f));
  std::cout << line << '\n';
}

void PrintReadable(const std::string& path, const FileTags& tags) {
  std::cout << path << "\n  ID3v2: " << (tags.hasId3v2 ? "yes" : "no") << '\n';
  std::vector<std::string> v2 = V2Fields(tags.id3v2);
  if (tags.hasId3v2)
    for (size_t i = 0; i < v2.size(); ++i) std::cout << "    " << kV2Names[i] << ": " << TagTextToUtf8(v2[i]) << '\n';
  std::cout << "  ID3v1: " << (tags.hasId3v1 ? "yes" : "no") << '\n';
  std::vector<std::string> v1 = V1Fields(tags.id3v1);
  if (tags.hasId3v1)
    for (size_t i = 0; i < v1.size(); ++i) std::cout << "    " << kV1Names[i] << ": " << TagTextToUtf8(v1[i]) << '\n';
}

}  // namespace

int RunTags(const std::vector<std::string>& args) {
  bool tsv = false;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (!optionsEnded && a == "--")
      optionsEnded = true;
    else if (!optionsEnded && a == "--tsv")
      tsv = true;
    else if (!optionsEnded && a.size() > 1 && a[0] == '-')
      return UsageError("tags: unknown option '" + a + "'");
    else
      files.push_back(a);
  }
  if (files.empty()) return UsageError("tags: no file given");
  int result = kAllSucceeded;
  for (const std::string& path : files) {
    FileTags tags = ReadFileTags(path);
    if (!tags.opened) {
      std::cerr << "velkaro-cli: cannot open " << path << ": " << FileErrorText(tags.error) << '\n';
      result = kSomeFailed;
      continue;
    }
    if (tsv)
      PrintTsv(path, tags);
    else
      PrintReadable(path, tags);
  }
  return result;
}

}  // namespace velkaro::cli
