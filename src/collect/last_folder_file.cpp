#include "collect/last_folder_file.h"

#include <fstream>
#include <iterator>

#include "core/rename_list.h"
#include "platform/atomic_file.h"
#include "platform/run_directory.h"

namespace velkaro {

std::string LastFolderFilePath(const std::string& settingsFolder) { return JoinPath(settingsFolder, "dir.txt"); }

std::string FirstLine(std::string_view content) {
  size_t end = content.find_first_of(std::string_view("\n\0\x1a", 3));
  std::string_view line = content.substr(0, end);
  if (end != std::string_view::npos && content[end] == '\n' && !line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  return std::string(line);
}

std::optional<std::string> OpenLastFolder(const std::string& path) {
  {
    // Appending creates a missing file and leaves an existing one as it is.
    std::ofstream create(path, std::ios::binary | std::ios::app);
    if (!create) return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string disk;
  if (!DiskNameOfText(FirstLine(content), disk)) return std::string();
  return disk;
}

bool StoreLastFolder(const std::string& path, const std::string& diskFolder) {
  return WriteFileAtomically(path, TextOfDiskName(diskFolder) + "\r\n");
}

}  // namespace velkaro
