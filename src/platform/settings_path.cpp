/*
 * Judges whether an existing file at a settings path looks like one of ours before it is written
 * over. A missing or empty file passes. Something that is not a regular file is NotAFile. A file
 * that is too large or cannot be opened is NotOurs. Otherwise the text read is checked line by
 * line as an INI file, or by its first line alone for a one-line file.
 */
#include "platform/settings_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/unique_fd.h"

namespace velkaro {
namespace {

// Far more than any settings file of ours holds.
constexpr off_t kMostIni = 1 << 20;
constexpr off_t kMostOneLine = 8192;

// Leading blanks and a trailing CR are dropped. Blank and comment lines pass, "[x]" needs its "]",
// and any other line needs an "=": "volume=3" passes, "hello" fails.
bool IsIniLine(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == ';' || line.front() == '#') return true;
  if (line.front() == '[') return line.find(']') != std::string_view::npos;
  return line.find('=') != std::string_view::npos;
}

bool LooksOurs(std::string_view text, SettingsKind kind) {
  if (kind == SettingsKind::OneLine) {
    // Only the first line counts: a folder, here ("/music/") or as the
    // original platform wrote it ("D:\music\"), or nothing.
    const std::string_view line = text.substr(0, text.find_first_of(std::string_view("\r\n\0\x1a", 4)));
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return line.empty() || line.front() == '/' || (line.size() >= 2 && letter(line[0]) && line[1] == ':');
  }
  // A NUL byte anywhere marks the file as not an INI file.
  if (text.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    if (!IsIniLine(text.substr(start, nl - start))) return false;
    start = nl + 1;
  }
  return true;
}

}  // namespace

SettingsPathProblem CheckSettingsPath(const std::string& path, SettingsKind kind) {
  struct stat st;
  // lstat does not follow a link, so a link at the path fails the regular-file test below as
  // NotAFile.
  if (lstat(path.c_str(), &st) != 0) return SettingsPathProblem::None;  // missing: it is made
  if (!S_ISREG(st.st_mode)) return SettingsPathProblem::NotAFile;
  if (st.st_size == 0) return SettingsPathProblem::None;
  if (st.st_size > (kind == SettingsKind::Ini ? kMostIni : kMostOneLine)) return SettingsPathProblem::NotOurs;
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // A file that cannot be opened is refused instead of being written over.
  if (!fd) return SettingsPathProblem::NotOurs;
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd.get(), text.data() + got, text.size() - got);
    // An error or end of file stops the loop; only the bytes got are judged, after the resize
    // below.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return LooksOurs(text, kind) ? SettingsPathProblem::None : SettingsPathProblem::NotOurs;
}

}  // namespace velkaro
