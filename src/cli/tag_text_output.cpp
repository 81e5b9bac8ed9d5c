/*
 * Converts GB18030 tag text to UTF-8 for output and UTF-8 arguments back, escapes bytes for TSV or
 * terminal output, and reads the --v1/--v2 choice of the tag commands.
 */
#include "cli/tag_text_output.h"

#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro::cli {

std::string TagTextToUtf8(std::string_view gb) {
  // The whole text converts at once when it can; otherwise each character is tried alone.
  if (std::optional<std::string> utf8 = Gb18030ToUtf8(gb)) return *utf8;
  std::string out;
  for (size_t i = 0; i < gb.size();) {
    size_t len = CharLength(gb, i);
    std::optional<std::string> one = Gb18030ToUtf8(gb.substr(i, len));
    out += one ? *one : "?";
    // After a failed character only one byte is skipped, so the bytes after it are tried again as
    // a new start.
    i += one ? len : 1;
  }
  return out;
}

void AppendEscapedTsv(std::string& out, char c) {
  switch (c) {
    case '\t':
      out += "\\t";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\\':
      out += "\\\\";
      break;
    default: {
      // Other control characters would act on a terminal: their bytes as \xHH.
      const auto u = static_cast<unsigned char>(c);
      // E.g. 0x1B becomes \x1b. Bytes from 0x80 pass unchanged, keeping UTF-8 sequences whole.
      if (u < 0x20 || u == 0x7F) {
        static const char hex[] = "0123456789abcdef";
        out += "\\x";
        out += hex[u >> 4];
        out += hex[u & 15];
      } else {
        out.push_back(c);
      }
    }
  }
}

std::string EscapeTsv(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEscapedTsv(out, c);
  return out;
}

int TagVersionOf(const ParsedArgs& args) {
  const bool v1 = args.Has("--v1"), v2 = args.Has("--v2");
  if (v1 == v2) {
    UsageError(args.command->name, v1 ? "--v1 和 --v2 只能给一个" : "请给出 --v1 或 --v2");
    return 0;
  }
  return v1 ? 1 : 2;
}

std::optional<std::string> ArgumentToTagText(std::string_view utf8) { return Utf8ToGb18030(utf8); }

}  // namespace velkaro::cli
