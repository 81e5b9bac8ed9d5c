#include "cli/tag_text_output.h"

#include "platform/codepage.h"
#include "text/characters.h"

namespace velkaro::cli {

std::string TagTextToUtf8(std::string_view gb) {
  if (std::optional<std::string> utf8 = Gb18030ToUtf8(gb)) return *utf8;
  std::string out;
  for (size_t i = 0; i < gb.size();) {
    size_t len = CharLength(gb, i);
    std::optional<std::string> one = Gb18030ToUtf8(gb.substr(i, len));
    out += one ? *one : "?";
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
    default:
      out.push_back(c);
  }
}

std::string EscapeTsv(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEscapedTsv(out, c);
  return out;
}

std::optional<std::string> ArgumentToTagText(std::string_view utf8) { return Utf8ToGb18030(utf8); }

}  // namespace velkaro::cli
