// velkaro-cli tags [--tsv] [--from CODEPAGE] FILE...: both tags of each file,
// one line (TSV) or one block (readable) per file, in UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "cli/code_page_option.h"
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

// "  read as: big5" when the file holds text without an encoding; "(some bytes
// unreadable)" when the reading left bytes as \xNN marks.
void PrintReading(const FileTags& tags) {
  const std::vector<CodePage> used = ReadingsUsed(tags);
  if (used.empty()) return;
  std::cout << "  read as:";
  for (CodePage page : used) std::cout << ' ' << CodePageCliName(page);
  if (HasUnreadableText(tags)) std::cout << " (some bytes unreadable)";
  std::cout << '\n';
}

void PrintReadable(const std::string& path, const FileTags& tags) {
  std::cout << path << '\n';
  PrintReading(tags);
  std::cout << "  ID3v2: " << (tags.hasId3v2 ? "yes" : "no") << '\n';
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
  CodePage from = CodePage::Auto;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string error;
    if (!optionsEnded && a == "--")
      optionsEnded = true;
    else if (!optionsEnded && a == "--tsv")
      tsv = true;
    else if (!optionsEnded && IsFromOption(a)) {
      std::optional<CodePage> page = TakeFromOption(args, i, error);
      if (!page) return UsageError("tags: " + error);
      from = *page;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-')
      return UsageError("tags: unknown option '" + a + "'");
    else
      files.push_back(a);
  }
  if (files.empty()) return UsageError("tags: no file given");
  int result = kAllSucceeded;
  for (const std::string& path : files) {
    FileTags tags = ReadFileTags(path, from);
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
