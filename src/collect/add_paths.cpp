#include "collect/add_paths.h"

#include <filesystem>

#include "collect/folder_scan.h"
#include "collect/folder_tree_scan.h"
#include "platform/file_system.h"
#include "platform/path_split.h"

namespace velkaro {
namespace {

std::string Absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  std::error_code ec;
  auto abs = std::filesystem::absolute(std::filesystem::path(path), ec);
  return ec ? path : abs.lexically_normal().string();
}

}  // namespace

FileOnDisk FileOfPath(const std::string& path) {
  const PathParts parts = SplitPath(path);
  return {parts.folder.empty() ? "./" : std::string(parts.folder), std::string(parts.name)};
}

AddPathsResult AddPaths(RenameList& list, const std::vector<std::string>& paths, bool withSubfolders,
                        ListedFolderContents* keep) {
  AddPathsResult result{list.count(), 0};
  std::vector<FileOnDisk> files;
  std::vector<std::string> folders;
  for (const std::string& given : paths) {
    if (given.empty()) continue;
    std::string path = Absolute(given);
    if (path.back() != '/' && IsExistingFile(path))
      files.push_back(FileOfPath(path));
    else
      folders.push_back(std::move(path));
  }
  list.Append(files);
  result.added += static_cast<int>(files.size());
  for (const std::string& folder : folders) {
    if (withSubfolders) {
      FolderTreeScan tree = ScanFolderTree(folder, keep);
      list.AppendFolders(tree.folders);
      result.added += static_cast<int>(tree.fileCount());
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
