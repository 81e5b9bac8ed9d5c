/*
 * Records the program's own files by their folder's identity (device and inode from stat) plus
 * their name, and finds which rows of a list are one of them. The constructor asks each path's
 * folder once, up front. RowsOfOwnFiles filters rows by name first, and only asks the disk for a
 * row's folder when its name matches, keeping one answer per folder. JournalFiles builds the paths
 * a journal uses.
 */
#include "core/own_files.h"

#include <sys/stat.h>

#include "platform/path_split.h"

namespace velkaro {

OwnFiles::OwnFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const PathParts parts = SplitPath(path);
    if (parts.name.empty()) continue;
    // A bare name such as "journal" has no folder part, so its folder is the working directory; a
    // folder that stat cannot reach drops the path.
    const std::string folder = parts.folder.empty() ? "." : std::string(parts.folder);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) continue;
    files_.push_back({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), std::string(parts.name)});
  }
}

bool OwnFiles::HasName(std::string_view name) const {
  for (const File& f : files_)
    if (f.name == name) return true;
  return false;
}

bool OwnFiles::Holds(uint64_t device, uint64_t inode, std::string_view name) const {
  for (const File& f : files_)
    if (f.device == device && f.inode == inode && f.name == name) return true;
  return false;
}

std::vector<int> RowsOfOwnFiles(const RenameList& list, int begin, int end, const OwnFiles& own) {
  std::vector<int> rows;
  if (own.empty()) return rows;
  // A folder whose stat fails keeps inode 0, so it is asked again at its next row with an own
  // name, and that row is skipped.
  std::vector<std::pair<uint64_t, uint64_t>> folders(list.folders().size(), {0, 0});  // (device, inode); inode 0: not asked
  for (int r = begin; r < end; ++r) {
    const RenameItem& item = list.item(r);
    if (!own.HasName(item.diskName.view())) continue;
    auto& [device, inode] = folders[item.folder];
    if (inode == 0) {
      struct stat st;
      const std::string& path = list.folders()[item.folder].disk.bytes();
      if (stat(path.empty() ? "." : path.c_str(), &st) != 0) continue;
      device = static_cast<uint64_t>(st.st_dev);
      inode = static_cast<uint64_t>(st.st_ino);
    }
    if (own.Holds(device, inode, item.diskName.view())) rows.push_back(r);
  }
  return rows;
}

// For "j" this gives "j", "j.lock" and "j.previous"; an empty path gives no files.
std::vector<std::string> JournalFiles(const std::string& journalPath) {
  if (journalPath.empty()) return {};
  return {journalPath, journalPath + ".lock", journalPath + ".previous"};
}

}  // namespace velkaro
