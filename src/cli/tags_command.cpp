// velkaro-cli tags [--tsv] FILE...: both tags of each file, one line (TSV) or
// one block (readable) per file, in UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/tag_text_output.h"
#include "tags/file_error_text.h"
#include "tags/file_tags.h"
#include "tags/tag_fields.h"

namespace velkaro::cli {
namespace {

void PrintTsv(const std::string& path, const FileTags& tags) {
  std::string line = EscapeTsv(path) + '\t' + (tags.hasId3v1 ? "1" : "0") + '\t' + (tags.hasId3v2 ? "1" : "0");
  for (const TagFieldSpec& field : TagFields()) line += '\t' + EscapeTsv(TagTextToUtf8(field.Of(tags.id3v2)));
  for (const TagFieldSpec& field : TagFields())
    if (field.InId3v1()) line += '\t' + EscapeTsv(TagTextToUtf8(field.Of(tags.id3v1)));
  std::cout << line << '\n';
}

void PrintReadable(const std::string& path, const FileTags& tags) {
  std::cout << path << "\n  ID3v2: " << (tags.hasId3v2 ? "yes" : "no") << '\n';
  if (tags.hasId3v2)
    for (const TagFieldSpec& field : TagFields())
      std::cout << "    " << field.Name() << ": " << TagTextToUtf8(field.Of(tags.id3v2)) << '\n';
  std::cout << "  ID3v1: " << (tags.hasId3v1 ? "yes" : "no") << '\n';
  if (tags.hasId3v1)
    for (const TagFieldSpec& field : TagFields())
      if (field.InId3v1()) std::cout << "    " << field.Name() << ": " << TagTextToUtf8(field.Of(tags.id3v1)) << '\n';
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
    FileTags tags = ReadFileTags(DiskPath(path));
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
