#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/rename_list.h"

namespace velkaro::test {

// A file to append, given as plain strings holding its bytes on disk.
inline FileOnDisk FileAt(std::string_view folder, std::string_view name, uint64_t inode = 0) {
  return {DiskPath(folder), DiskName(name), inode};
}

// A list of files in one folder; names are given as on disk (UTF-8).
// Paths given as plain strings holding their bytes on disk.
inline std::vector<DiskPath> DiskPaths(std::initializer_list<std::string> paths) {
  std::vector<DiskPath> out;
  for (const std::string& p : paths) out.emplace_back(p);
  return out;
}

// The bytes of each typed name or path, for comparing with plain strings.
template <typename T>
std::vector<std::string> BytesOf(const std::vector<T>& typed) {
  std::vector<std::string> out;
  for (const T& t : typed) out.push_back(t.bytes());
  return out;
}

inline void AppendNames(RenameList& list, const std::vector<std::string>& names,
                        const std::string& folder = "/music/") {
  std::vector<FileOnDisk> files;
  for (const auto& n : names) files.push_back(FileAt(folder, n));
  list.Append(files);
}

inline std::vector<std::string> NewNames(const RenameList& list, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(list.item(i).newName);
  return out;
}

inline std::vector<std::string> NewNameCells(const RenameList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.newNameCell(i));
  return out;
}

}  // namespace velkaro::test
