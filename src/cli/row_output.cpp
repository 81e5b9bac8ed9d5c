#include "cli/row_output.h"

#include <chrono>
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

enum class Form { Tsv, Json };

// A control character: C0, DEL, or C1 (U+0080 to U+009F), which terminals act on.
bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

void AppendEscaped(std::string& out, std::string_view text, Form form) {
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
    const auto byte = static_cast<unsigned char>(text[i]);
    if (len == 0) {
      out += (form == Form::Json ? "\\udc" : "\\x") + Hex2(byte);
      ++i;
      continue;
    }
    if (form == Form::Json && code == '"')
      out += "\\\"";
    else if (code == '\t' || code == '\n' || code == '\r' || code == '\\')
      AppendEscapedTsv(out, static_cast<char>(code));
    else if (IsControl(code) && form == Form::Json)
      out += "\\u00" + Hex2(static_cast<unsigned char>(code));
    else if (IsControl(code))
      for (size_t k = 0; k < len; ++k) out += "\\x" + Hex2(static_cast<unsigned char>(text[i + k]));
    else
      out.append(text.substr(i, len));
    i += len;
  }
}

void AppendTsvName(std::string& out, std::string_view disk) { AppendEscaped(out, disk, Form::Tsv); }
void AppendJsonName(std::string& out, std::string_view disk) { AppendEscaped(out, disk, Form::Json); }

bool IsUtf8(std::string_view text) {
  char32_t code = 0;
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t len = Utf8CharAt(text, i, code);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// ,"old_hex":"..." for a name that is not UTF-8: its bytes, which no JSON
// reader can lose.
void AppendHexMember(std::string& out, const char* member, std::string_view disk) {
  if (IsUtf8(disk)) return;
  out += ",\"";
  out += member;
  out += "_hex\":\"";
  for (char c : disk) out += Hex2(static_cast<unsigned char>(c));
  out += '"';
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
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
    out_ += "\",\"code\":\"";
    out_ += row.code;
    out_ += '"';
    AppendHexMember(out_, "old", row.oldName);
    AppendHexMember(out_, "new", row.newName);
    AppendHexMember(out_, "folder", row.folder);
    out_ += "}\n";
  } else {
    if (folderColumn_) {
      AppendTsvName(out_, row.folder);
      out_ += '\t';
    }
    AppendTsvName(out_, row.oldName);
    out_ += '\t';
    AppendTsvName(out_, row.newName);
    if (!row.tsvOutcome.empty()) {
      out_ += '\t';
      out_ += row.tsvOutcome;
    }
    out_ += '\n';
  }
  if (out_.size() > (1 << 16)) {
    Flush();
  } else if (stream_) {
    // One clock read a row; a write only every 50 ms while rows come quickly.
    const int64_t now = NowNs();
    if (now - lastFlush_ >= 50'000'000) Flush();
  }
}

void RowWriter::Flush() {
  std::cout << out_;
  std::cout.flush();
  out_.clear();
  if (stream_) lastFlush_ = NowNs();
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
