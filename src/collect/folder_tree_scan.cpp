#include "collect/folder_tree_scan.h"

#include <iterator>

#include "collect/folder_scan.h"

namespace velkaro {

size_t FolderTreeScan::fileCount() const {
  size_t count = 0;
  for (const FolderFiles& f : folders) count += f.names.size();
  return count;
}

FolderTreeScan ScanFolderTree(const DiskPath& folder, ListedFolderContents* keep) {
  FolderTreeScan scan;
  // A stack rather than recursion: a deep tree cannot exhaust the call stack.
  std::vector<DiskPath> pending{FolderWithSlash(folder)};
  while (!pending.empty()) {
    const DiskPath current = std::move(pending.back());
    pending.pop_back();
    std::unique_ptr<FolderNames> listing = FolderNames::Read(current.bytes());
    if (!listing) {
      ++scan.unreadableFolders;
      continue;
    }
    // Files and folders in the order of the flat scan.
    std::vector<DiskPath> subfolders;
    FolderFiles files = FilesInOrder(current, *listing, &subfolders);
    if (!files.names.empty()) scan.folders.push_back(std::move(files));
    if (keep) keep->Keep(current.bytes(), std::move(listing));
    // Pushed last to first, so the first subfolder is scanned next.
    pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                   std::make_move_iterator(subfolders.rend()));
  }
  return scan;
}

}  // namespace velkaro
