#include "cli/row_output.h"

#include <cstdio>
#include <iostream>

#include "cli/tag_text_output.h"
#include "core/rename_list.h"
#include "platform/codepage.h"
#include "platform/disk_name_text.h"
#include "text/characters.h"

namespace velkaro::cli {
namespace {

std::string Hex2(unsigned char c) {
  char buffer[3];
  std::snprintf(buffer, sizeof buffer, "%02x", c);
  return buffer;
}

template <typename EscapeByte, typename EscapeAscii>
void AppendEscaped(std::string& out, std::string_view text, EscapeByte badByte, EscapeAscii ascii) {
  // Printable ASCII other than a backslash or quote stands as it is in both
  // forms: runs of it are copied whole.
  auto plain = [](unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\' && c != '"'; };
  for (size_t i = 0; i < text.size();) {
    size_t run = i;
    while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) ++run;
    if (run > i) {
      out.append(text.substr(i, run - i));
      i = run;
      continue;
    }
    char32_t code = 0;
    const size_t len = Utf8CharAt(text, i, code);
    if (len == 0) {
      out += badByte(static_cast<unsigned char>(text[i]));
      ++i;
    } else if (len == 1) {
      ascii(out, text[i]);
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
}

// JSON escapes what TSV does (tab, line ends, backslash) alike, and more.
void JsonAscii(std::string& out, char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c == '"')
    out += "\\\"";
  else if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F)
    out += "\\u00" + Hex2(u);
  else
    AppendEscapedTsv(out, c);
}

void AppendTsvName(std::string& out, std::string_view disk) {
  AppendEscaped(
      out, disk, [](unsigned char c) { return "\\x" + Hex2(c); }, AppendEscapedTsv);
}

void AppendJsonName(std::string& out, std::string_view disk) {
  AppendEscaped(
      out, disk, [](unsigned char c) { return "\\udc" + Hex2(c); }, JsonAscii);
}

}  // namespace

std::string TsvName(std::string_view disk) {
  std::string out;
  AppendTsvName(out, disk);
  return out;
}

std::string JsonName(std::string_view disk) {
  std::string out;
  AppendJsonName(out, disk);
  return out;
}

std::string JsonText(std::string_view utf8) { return JsonName(utf8); }

void NewNameOnDisk(const std::string& gb, std::string& disk) {
  // disk's buffer goes through the conversion and back: none made per row.
  DiskName name(std::move(disk));
  disk = DiskNameOfText(gb, name) ? std::move(name).bytes() : TagTextToUtf8(gb);
}

void RowWriter::Add(const Row& row) {
  // Escaped straight into the buffer: no string made per name.
  if (format_ == RowFormat::Json) {
    out_ += "{\"old\":\"";
    AppendJsonName(out_, row.oldName);
    out_ += "\",\"new\":\"";
    AppendJsonName(out_, row.newName);
    out_ += "\",\"folder\":\"";
    AppendJsonName(out_, row.folder);
    out_ += "\",\"outcome\":\"";
    out_ += row.outcome;
    out_ += "\",\"reason\":\"";
    AppendJsonName(out_, row.reason);
    out_ += "\"}\n";
  } else {
    AppendTsvName(out_, row.oldName);
    out_ += '\t';
    AppendTsvName(out_, row.newName);
    if (!row.tsvOutcome.empty()) {
      out_ += '\t';
      out_ += row.tsvOutcome;
    }
    out_ += '\n';
  }
  if (out_.size() > (1 << 16)) Flush();
}

void RowWriter::Flush() {
  std::cout << out_;
  std::cout.flush();
  out_.clear();
}

void RowWriter::Summary(const std::string& gb) {
  Flush();
  std::string utf8 = Gb18030ToUtf8(gb).value_or(gb);
  std::string text;
  for (char c : utf8)
    if (c != '\r') text += c;
  std::cerr << text << '\n';
}

}  // namespace velkaro::cli
