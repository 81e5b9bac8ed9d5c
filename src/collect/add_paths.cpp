/*
 * Turns given paths into list items. Each path is made absolute. Existing non-folder files are
 * gathered and appended first in one batch. Every other path is then scanned as a folder, flat or
 * as a whole tree, and appended folder by folder. The result starts from the list's old row count,
 * so firstRow is the row of the first appended item.
 */
#include "collect/add_paths.h"

#include <filesystem>

#include "collect/folder_scan.h"
#include "collect/folder_tree_scan.h"
#include "platform/file_system.h"
#include "platform/path_split.h"

namespace velkaro {
namespace {

DiskPath Absolute(const DiskPath& path) {
  // A path starting with "/" is returned as given, without normalizing. A relative one is resolved
  // against the current directory and lexically normalized, so "a/../b" from "/home" becomes
  // "/home/b"; on error the given path is kept.
  if (!path.empty() && path.view().front() == '/') return path;
  std::error_code ec;
  auto abs = std::filesystem::absolute(std::filesystem::path(path.bytes()), ec);
  return ec ? path : DiskPath(abs.lexically_normal().string());
}

}  // namespace

FileOnDisk FileOfPath(const DiskPath& path) {
  const PathParts parts = SplitPath(path.view());
  // A bare name such as "x.txt" has an empty folder part, which becomes "./" so the folder is
  // never empty and still ends with "/".
  return {DiskPath(parts.folder.empty() ? std::string_view("./") : parts.folder), DiskName(parts.name)};
}

AddPathsResult AddPaths(RenameList& list, const std::vector<DiskPath>& paths, bool withSubfolders,
                        ListedFolderContents* keep) {
  AddPathsResult result{list.count(), 0};
  std::vector<FileOnDisk> files;
  std::vector<DiskPath> folders;
  for (const DiskPath& given : paths) {
    if (given.empty()) continue;
    DiskPath path = Absolute(given);
    // A path ending with "/" goes to the folder scan without a file test, and so does any path
    // that is not an existing file, missing ones included.
    if (!path.IsFolder() && IsExistingFile(path.bytes()))
      files.push_back(FileOfPath(path));
    else
      folders.push_back(std::move(path));
  }
  // All plain files go in before any folder's contents, in the order given.
  list.Append(files);
  result.added += static_cast<int>(files.size());
  for (const DiskPath& folder : folders) {
    if (withSubfolders) {
      FolderTreeScan tree = ScanFolderTree(folder, keep);
      list.AppendFolders(tree.folders);
      result.added += static_cast<int>(tree.fileCount());
      // Unreadable folders are summed over every given path.
      result.unreadableFolders += tree.unreadableFolders;
    } else {
      FolderFiles found = ScanFolder(folder, keep);
      list.AppendFolder(found);
      result.added += static_cast<int>(found.names.size());
    }
  }
  return result;
}

}  // namespace velkaro
