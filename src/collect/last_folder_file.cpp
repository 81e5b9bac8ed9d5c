/*
 * Reads and writes the one-line dir.txt. Reading first makes sure the file exists, then takes its
 * first line and converts that text to a disk path. Writing replaces the file atomically with the
 * folder's text and CR LF. Both give up when the settings path check reports a problem.
 */
#include "collect/last_folder_file.h"

#include <fstream>
#include <iterator>

#include "platform/atomic_file.h"
#include "platform/disk_name_text.h"
#include "platform/run_directory.h"
#include "platform/settings_path.h"

namespace velkaro {

DiskPath LastFolderFilePath(const DiskPath& settingsFolder) {
  return DiskPath(JoinPath(settingsFolder.bytes(), "dir.txt"));
}

std::string FirstLine(std::string_view content) {
  // The explicit length 3 keeps the NUL in the set of stop bytes.
  size_t end = content.find_first_of(std::string_view("\n\0\x1a", 3));
  std::string_view line = content.substr(0, end);
  // A CR is dropped only when an LF ended the line, so "a\r\nb" gives "a" but a content of "a\r"
  // stays "a\r".
  if (end != std::string_view::npos && content[end] == '\n' && !line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return std::string(line);
}

std::optional<DiskPath> OpenLastFolder(const DiskPath& path) {
  if (CheckSettingsPath(path.bytes(), SettingsKind::OneLine) != SettingsPathProblem::None) return std::nullopt;
  {
    // Appending creates a missing file and leaves an existing one as it is.
    std::ofstream create(path.bytes(), std::ios::binary | std::ios::app);
    // The stream is closed at the end of this block, before the file is read back.
    if (!create) return std::nullopt;
  }
  std::ifstream in(path.bytes(), std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DiskPathOfText(Gb18030(FirstLine(content))).value_or(DiskPath());
}

bool StoreLastFolder(const DiskPath& path, const DiskPath& diskFolder) {
  if (CheckSettingsPath(path.bytes(), SettingsKind::OneLine) != SettingsPathProblem::None) return false;
  // The folder is written as text with CR LF appended, replacing the whole file, so any later
  // lines are lost.
  return WriteFileAtomically(path.bytes(), TextOfDiskPath(diskFolder).bytes() + "\r\n");
}

}  // namespace velkaro
