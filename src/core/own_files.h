#pragma once
// The program's own files (the journal, its lock, the journal kept aside
// while a run starts, the settings files), which a run never renames. They
// are known by their folder's identity and their name, so a folder reached by
// another path (a link, "..", a relative path) is still recognised.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/rename_list.h"

namespace velkaro {

class OwnFiles {
 public:
  OwnFiles() = default;
  // Each path's folder is asked for its identity now; a path whose folder
  // does not exist names no file that could be listed.
  explicit OwnFiles(const std::vector<std::string>& paths);

  bool empty() const { return files_.empty(); }
  // Whether any own file has this name, in whatever folder: the quick test
  // that spares most rows a question to the disk.
  bool HasName(std::string_view name) const;
  // Whether name in the folder whose identity is (device, inode) is one of them.
  bool Holds(uint64_t device, uint64_t inode, std::string_view name) const;

 private:
  struct File {
    uint64_t device;
    uint64_t inode;
    std::string name;
  };
  std::vector<File> files_;
};

// The rows begin..end-1 of list that list one of own's files, in order. Only
// a row with the name of one asks its folder's identity, once per folder.
std::vector<int> RowsOfOwnFiles(const RenameList& list, int begin, int end, const OwnFiles& own);

// The files of a run's journal at journalPath: the journal, its lock and the
// journal kept aside while a run starts; none for "".
std::vector<std::string> JournalFiles(const std::string& journalPath);

}  // namespace velkaro
