#include "collect/folder_scan.h"

#include <algorithm>

#include "collect/name_order.h"

namespace velkaro {

std::string FolderWithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

FolderFiles FilesInOrder(std::string folder, const FolderNames& listing, std::vector<std::string>* subfolders) {
  const std::vector<FolderNames::Entry>& entries = listing.entries();
  std::vector<std::string_view> names;
  std::vector<size_t> taken;  // the entry of each name
  names.reserve(entries.size());
  taken.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const FolderNames::Entry& e = entries[i];
    if (e.isFolder && (!subfolders || e.isLink)) continue;  // a link to a folder is never entered
    names.push_back(listing.NameOf(e));
    taken.push_back(i);
  }
  FolderFiles files{std::move(folder), {}, {}};
  files.names.reserve(names.size());
  files.inodes.reserve(names.size());
  for (size_t i : DiskNameOrder(names)) {
    const FolderNames::Entry& e = entries[taken[i]];
    if (e.isFolder) {
      subfolders->push_back(files.folder + std::string(names[i]) + "/");
    } else {
      files.names.emplace_back(names[i]);
      files.inodes.push_back(e.inode);
    }
  }
  return files;
}

FolderFiles ScanFolder(const std::string& folder, ListedFolderContents* keep) {
  std::string withSlash = FolderWithSlash(folder);
  std::unique_ptr<FolderNames> listing = FolderNames::Read(withSlash);
  if (!listing) return {std::move(withSlash), {}, {}};
  FolderFiles files = FilesInOrder(std::move(withSlash), *listing);
  if (keep) keep->Keep(files.folder, std::move(listing));
  return files;
}

}  // namespace velkaro
