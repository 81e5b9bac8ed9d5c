/*
 * Lists one folder and orders its entries by name. Entries are filtered, their names are sorted
 * with DiskNameOrder, and that order then splits files, each with its inode, from subfolder paths.
 * ScanFolder does this for a single folder and can hand the listing on to a keep store.
 */
#include "collect/folder_scan.h"

#include <algorithm>

#include "collect/name_order.h"

namespace velkaro {

DiskPath FolderWithSlash(DiskPath folder) {
  // A path already ending with "/" is returned untouched; otherwise one "/" is added, so "/a/b"
  // becomes "/a/b/".
  if (folder.IsFolder()) return folder;
  std::string bytes = std::move(folder).bytes();
  bytes.push_back('/');
  return DiskPath(std::move(bytes));
}

FolderFiles FilesInOrder(DiskPath folder, const FolderNames& listing, std::vector<DiskPath>* subfolders) {
  const std::vector<FolderNames::Entry>& entries = listing.entries();
  std::vector<std::string_view> names;
  std::vector<size_t> taken;  // the entry of each name
  names.reserve(entries.size());
  taken.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const FolderNames::Entry& e = entries[i];
    // Without a subfolders vector every folder entry is skipped; with one, only links to folders
    // are.
    if (e.isFolder && (!subfolders || e.isLink)) continue;  // a link to a folder is never entered
    names.push_back(listing.NameOf(e));
    taken.push_back(i);
  }
  FolderFiles files{std::move(folder), {}, {}, listing.device()};
  files.names.reserve(names.size());
  files.inodes.reserve(names.size());
  // names and taken share positions, so each index DiskNameOrder returns addresses both, and taken
  // leads back to the entry.
  for (size_t i : DiskNameOrder(names)) {
    const FolderNames::Entry& e = entries[taken[i]];
    if (e.isFolder) {
      subfolders->push_back(FolderWithSlash(PathInFolder(files.folder, names[i])));
    } else {
      files.names.emplace_back(names[i]);
      files.inodes.push_back(e.inode);
    }
  }
  return files;
}

FolderFiles ScanFolder(const DiskPath& folder, ListedFolderContents* keep) {
  DiskPath withSlash = FolderWithSlash(folder);
  std::unique_ptr<FolderNames> listing = FolderNames::Read(withSlash.bytes());
  // An unlistable folder gives a FolderFiles with its slash path and no names.
  if (!listing) return {std::move(withSlash), {}, {}};
  FolderFiles files = FilesInOrder(std::move(withSlash), *listing);
  // The listing is handed to keep only after FilesInOrder has read it.
  if (keep) keep->Keep(files.folder.bytes(), std::move(listing));
  return files;
}

}  // namespace velkaro
