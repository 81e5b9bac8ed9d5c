#pragma once
// Adding given paths to the list: what the command line and a drop on the
// window both do.
#include <string>
#include <vector>

#include "core/rename_list.h"
#include "platform/folder_contents.h"

namespace velkaro {

struct AddPathsResult {
  int firstRow = 0;  // row of the first new item (the old count)
  int added = 0;
  int unreadableFolders = 0;  // with subfolders: folders below a path that could not be listed
};

// Appends first every path that names an existing file (not a folder), in
// the order given, each under its own folder; then, in order, the files of
// every other path as the folder scan finds them. A path that is neither a
// file nor a listable folder adds nothing. Relative paths are taken from the
// current directory. Paths are the bytes of the file system. With
// withSubfolders a folder adds the files of its whole tree (folder_tree_scan.h).
// With keep, the listings the scans read go to it (folder_scan.h).
AddPathsResult AddPaths(RenameList& list, const std::vector<DiskPath>& paths, bool withSubfolders = false,
                        ListedFolderContents* keep = nullptr);

// Splits a file path into its folder (ending with "/") and its name.
FileOnDisk FileOfPath(const DiskPath& path);

}  // namespace velkaro
