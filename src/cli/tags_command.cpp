// velkaro-cli tags [--tsv|--json] [--from CODEPAGE] FILE...: both tags of each file, one line
// (TSV, JSON) or one block (readable) per file, in UTF-8.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/code_page_option.h"
#include "cli/code_page_option.h"
#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/row_output.h"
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

// Text for a reader on a terminal: control characters, which the terminal
// would act on, as \xHH; line breaks and tabs stand.
std::string Readable(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\t')
      out += c;
    else
      AppendEscapedTsv(out, c);
  }
  return out;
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
  std::cout << Readable(path) << '\n';
  PrintReading(tags);
  std::cout << "  ID3v2: " << (tags.hasId3v2 ? "yes" : "no") << '\n';
  if (tags.hasId3v2)
    for (const TagFieldSpec& field : TagFields())
      std::cout << "    " << field.Name() << ": " << Readable(TagTextToUtf8(field.Of(tags.id3v2))) << '\n';
  std::cout << "  ID3v1: " << (tags.hasId3v1 ? "yes" : "no") << '\n';
  if (tags.hasId3v1)
    for (const TagFieldSpec& field : TagFields())
      if (field.InId3v1())
        std::cout << "    " << field.Name() << ": " << Readable(TagTextToUtf8(field.Of(tags.id3v1))) << '\n';
}

// {"file":...,"id3v1":{...} or null,"id3v2":...}; the members are the
// fields' option names ("original_artist"). A file name that is not UTF-8
// comes as \udcHH escapes and, exactly, as file_hex.
template <class Tag>
std::string JsonTag(const Tag& tag, bool present, bool v1) {
  if (!present) return "null";
  std::string out = "{";
  for (const TagFieldSpec& field : TagFields()) {
    if (v1 && !field.InId3v1()) continue;
    std::string key(field.option.substr(2));
    std::replace(key.begin(), key.end(), '-', '_');
    out += (out.size() > 1 ? ",\"" : "\"") + key + "\":\"" + JsonText(TagTextToUtf8(field.Of(tag))) + "\"";
  }
  return out + "}";
}

void PrintJson(const std::string& path, const FileTags& tags) {
  std::string line = "{\"file\":\"" + JsonName(path) + "\"";
  if (JsonName(path).find("\\udc") != std::string::npos) {
    static const char hex[] = "0123456789abcdef";
    line += ",\"file_hex\":\"";
    for (unsigned char c : path) line += std::string{hex[c >> 4], hex[c & 15]};
    line += "\"";
  }
  line += ",\"id3v1\":" + JsonTag(tags.id3v1, tags.hasId3v1, true) +
          ",\"id3v2\":" + JsonTag(tags.id3v2, tags.hasId3v2, false) + "}\n";
  std::cout << line;
}

}  // namespace

int RunTags(const ParsedArgs& args) {
  const bool tsv = args.Has("--tsv"), json = args.Has("--json");
  if (tsv && json) return UsageError("tags", "--tsv 和 --json 只能给一个");
  const std::vector<std::string>& files = args.operands;
  int result = kAllSucceeded;
  for (const std::string& path : files) {
    FileTags tags = ReadFileTags(DiskPath(path), GivenCodePage(args));
    if (!tags.opened) {
      std::cerr << "velkaro-cli: cannot open " << path << ": " << FileErrorText(tags.error) << '\n';
      result = kSomeFailed;
      continue;
    }
    if (json)
      PrintJson(path, tags);
    else if (tsv)
      PrintTsv(path, tags);
    else
      PrintReadable(path, tags);
  }
  return result;
}

}  // namespace velkaro::cli
