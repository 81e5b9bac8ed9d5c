#include "collect/folder_scan.h"

#include <algorithm>

#include "collect/name_order.h"

namespace velkaro {

std::string FolderWithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

FolderFiles ScanFolder(const std::string& folder, ListedFolderContents* keep) {
  FolderFiles files;
  files.folder = FolderWithSlash(folder);
  std::unique_ptr<FolderNames> listing = FolderNames::Read(files.folder);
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
  files.names.reserve(names.size());
  files.inodes.reserve(names.size());
  for (size_t i : order) {
    files.names.emplace_back(names[i]);
    files.inodes.push_back(inodes[i]);
  }
  if (keep) keep->Keep(files.folder, std::move(listing));
  return files;
}

}  // namespace velkaro
