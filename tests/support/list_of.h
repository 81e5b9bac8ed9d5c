#pragma once
#include <string>
#include <vector>

#include "core/rename_list.h"

namespace velkaro::test {

// A list of files in one folder; names are given as on disk (UTF-8).
inline void AppendNames(RenameList& list, const std::vector<std::string>& names,
                        const std::string& folder = "/music/") {
  std::vector<FileOnDisk> files;
  for (const auto& n : names) files.push_back({folder, n});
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
