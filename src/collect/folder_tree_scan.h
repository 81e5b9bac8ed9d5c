#pragma once
// The folder scan with subfolders: the files of a folder and of every folder
// below it, each file kept under its own folder.
#include <string>
#include <vector>

#include "core/rename_list.h"
#include "platform/folder_contents.h"

namespace velkaro {

struct FolderTreeScan {
  std::vector<FolderFiles> folders;  // in scan order, each folder once; only folders with files
  int unreadableFolders = 0;         // folders that could not be listed and were skipped
  size_t fileCount() const;
};

// A folder's own files first, in the folder scan's order, then each of its
// subfolders in that same order, depth first. Symbolic links to folders are
// not entered, so the scan never runs in a circle or out of the tree; a
// folder that cannot be listed is skipped and counted. With keep, every
// folder's whole listing goes to it, as with ScanFolder.
FolderTreeScan ScanFolderTree(const DiskPath& folder, ListedFolderContents* keep = nullptr);

}  // namespace velkaro
