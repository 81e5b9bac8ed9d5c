#include "collect/folder_scan.h"

#include <algorithm>

#include "collect/name_order.h"
#include "platform/file_system.h"

namespace velkaro {

std::string FolderWithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::vector<FileOnDisk> ScanFolder(const std::string& folder) {
  std::vector<FileOnDisk> files;
  const std::string withSlash = FolderWithSlash(folder);
  auto entries = ListFolder(withSlash);
  if (!entries) return files;
  std::erase_if(*entries, [](const DirEntry& e) { return e.isFolder; });
  std::vector<std::string_view> names;
  names.reserve(entries->size());
  for (const DirEntry& e : *entries) names.push_back(e.name);
  const std::vector<size_t> order = DiskNameOrder(names);
  files.reserve(entries->size());
  for (size_t i : order) files.push_back({withSlash, std::move((*entries)[i].name), (*entries)[i].inode});
  return files;
}

}  // namespace velkaro
