/*
 * Reads and rewrites "[section]" and "key=value" text line by line, with names matched without
 * regard to ASCII case. ValueIn and WithValue do all the work on a text held as one string.
 * IniFile reads the file on every call and writes a whole new text in one step. IniDocument keeps
 * the text in memory, so many Sets cost one read and one Save. Lines split on '\n' keep any '\r',
 * which lets a rewritten file keep its line endings.
 */
#include "platform/ini_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "text/letter_case.h"

namespace velkaro {
namespace {

// A trailing '\r' is stripped too, so a CRLF line compares like its LF form.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The name of a "[section]" line, or nullopt-like empty view with ok=false.
bool SectionName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  // Anything after the first ']' is ignored, and "[]" names the empty section.
  if (line.size() < 2 || line.front() != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(line.substr(1, close - 1));
  return true;
}

bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
  // The line is split at the first '=', so a value may itself hold '='. A line whose key trims to
  // empty is no key line.
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !key.empty();
}

bool ReadWhole(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // A final '\n' yields no empty last line, and empty text yields no lines; "a\n\nb" gives "a",
  // "", "b".
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

std::string ValueIn(std::string_view text, const std::string& section, const std::string& key,
                    const std::string& fallback) {
  constexpr size_t kMaxValue = IniFile::kMaxValue;
  bool inSection = false;
  for (std::string_view line : SplitLines(text)) {
    std::string_view name, k, v;
    if (SectionName(line, name)) {
      // Each header decides again, so a section that appears twice is searched in both parts and
      // the first matching key wins.
      inSection = EqualIgnoringAsciiCase(name, section);
      continue;
    }
    if (inSection && KeyValue(line, k, v) && EqualIgnoringAsciiCase(k, key)) return std::string(v.substr(0, kMaxValue));
  }
  return fallback.substr(0, kMaxValue);
}

// text with section/key set to value.
std::string WithValue(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
  // One "\r\n" anywhere in the text makes every added line end in "\r\n".
  const std::string_view eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string_view> lines = SplitLines(text);
  const std::string keyLine = key + "=" + value;

  std::string out;
  out.reserve(text.size() + keyLine.size() + section.size() + 8);
  auto emit = [&](std::string_view line) {
    out.append(line);
    // A line kept from a CRLF text still ends in '\r', so only '\n' is added back. Every emitted
    // line, the last included, ends in a line break, so appended text starts on a line of its own.
    if (line.empty() || line.back() != '\r')
      out.append(eol == "\r\n" ? "\r\n" : "\n");
    else
      out.push_back('\n');
  };

  bool inSection = false, sectionSeen = false, done = false;
  size_t lastLineOfSection = 0;  // index into out where a new key is inserted
  for (std::string_view line : lines) {
    std::string_view name, k, v;
    if (SectionName(line, name)) {
      // Reaching the next header while still in the wanted section means the key was absent there.
      // Once done, no later header counts as the section, so only the first copy of a repeated
      // section is changed.
      if (inSection && !done) {
        out.insert(lastLineOfSection, keyLine + std::string(eol));
        done = true;
      }
      inSection = !done && EqualIgnoringAsciiCase(name, section);
      if (inSection) sectionSeen = true;
      emit(line);
      if (inSection) lastLineOfSection = out.size();
      continue;
    }
    if (inSection && !done && KeyValue(line, k, v) && EqualIgnoringAsciiCase(k, key)) {
      // The matched line is replaced whole: it takes the caller's spelling of the key and loses
      // any spacing around '='. Later lines with the same key stay as they are.
      emit(keyLine);
      done = true;
      continue;
    }
    emit(line);
    // Blank lines do not move the insertion point. Adding y=2 to "[a]\nx=1\n\n[b]\n" gives
    // "[a]\nx=1\ny=2\n\n[b]\n".
    if (inSection && !Trim(line).empty()) lastLineOfSection = out.size();
  }
  if (!done) {
    if (sectionSeen) {
      out.insert(lastLineOfSection, keyLine + std::string(eol));
    } else {
      // Empty text becomes just "[section]\nkey=value\n".
      out.append("[").append(section).append("]").append(eol);
      out.append(keyLine).append(eol);
    }
  }
  return out;
}

}  // namespace

std::string IniFile::Read(const std::string& section, const std::string& key, const std::string& fallback) const {
  std::string text;
  if (!ReadWhole(path_, text)) return fallback.substr(0, kMaxValue);
  return ValueIn(text, section, key, fallback);
}

bool IniFile::Write(const std::string& section, const std::string& key, const std::string& value) const {
  std::string text;
  // A missing or unreadable file counts as empty text, so the write creates a file holding only
  // this section.
  ReadWhole(path_, text);
  return WriteFileAtomically(path_, WithValue(text, section, key, value));
}

IniDocument::IniDocument(std::string path) : path_(std::move(path)) { existed_ = ReadWhole(path_, text_); }

std::string IniDocument::Read(const std::string& section, const std::string& key, const std::string& fallback) const {
  return ValueIn(text_, section, key, fallback);
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
  // Each Set renders the whole text again.
  text_ = WithValue(text_, section, key, value);
}

bool IniDocument::Save() const { return WriteFileAtomically(path_, text_); }

}  // namespace velkaro
