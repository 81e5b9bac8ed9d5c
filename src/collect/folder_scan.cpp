#include "collect/folder_scan.h"

#include <algorithm>

#include "collect/name_order.h"

namespace velkaro {

std::string FolderWithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::vector<FileOnDisk> ScanFolder(const std::string& folder, ListedFolderContents* keep) {
  std::vector<FileOnDisk> files;
  const std::string withSlash = FolderWithSlash(folder);
  std::unique_ptr<FolderNames> listing = FolderNames::Read(withSlash);
  if (!listing) return files;
  std::vector<std::string_view> names;
  std::vector<uint64_t> inodes;
  names.reserve(listing->size());
  inodes.reserve(listing->size());
  for (const FolderNames::Entry& e : listing->entries()) {
    if (e.isFolder) continue;
    names.push_back(listing->NameOf(e));
    inodes.push_back(e.inode);
  }
  const std::vector<size_t> order = DiskNameOrder(names);
  files.reserve(names.size());
  for (size_t i : order) files.push_back({withSlash, std::string(names[i]), inodes[i]});
  if (keep) keep->Keep(withSlash, std::move(listing));
  return files;
}

}  // namespace velkaro
