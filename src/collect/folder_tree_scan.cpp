#include "collect/folder_tree_scan.h"

#include <iterator>

#include "collect/folder_scan.h"
#include "collect/name_order.h"

namespace velkaro {

size_t FolderTreeScan::fileCount() const {
  size_t count = 0;
  for (const FolderFiles& f : folders) count += f.names.size();
  return count;
}

FolderTreeScan ScanFolderTree(const std::string& folder, ListedFolderContents* keep) {
  FolderTreeScan scan;
  // A stack rather than recursion: a deep tree cannot exhaust the call stack.
  std::vector<std::string> pending{FolderWithSlash(folder)};
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    std::unique_ptr<FolderNames> listing = FolderNames::Read(current);
    if (!listing) {
      ++scan.unreadableFolders;
      continue;
    }
    // Files and folders in the order of the flat scan.
    const std::vector<FolderNames::Entry>& entries = listing->entries();
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const FolderNames::Entry& e : entries) names.push_back(listing->NameOf(e));
    const std::vector<size_t> order = DiskNameOrder(names);
    std::vector<std::string> subfolders;
    FolderFiles files{current, {}, {}};
    for (size_t i : order) {
      const FolderNames::Entry& e = entries[i];
      if (!e.isFolder) {
        files.names.emplace_back(names[i]);
        files.inodes.push_back(e.inode);
      } else if (!e.isLink) {
        subfolders.push_back(current + std::string(names[i]) + "/");
      }
    }
    if (!files.names.empty()) scan.folders.push_back(std::move(files));
    if (keep) keep->Keep(current, std::move(listing));
    // Pushed last to first, so the first subfolder is scanned next.
    pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                   std::make_move_iterator(subfolders.rend()));
  }
  return scan;
}

}  // namespace velkaro
