#pragma once
// What tells that a file changed without reading it: its identity, size and
// modification time.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/unique_fd.h"

namespace velkaro {

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;  // a file replaced by a new one (a tag rewrite) has another
  uint64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};

// nullopt when the path cannot be examined.
std::optional<FileStamp> StampOf(const std::string& path);

// Stamps of many files of one folder: looked up from the folder, so the path
// up to it is walked once, not once per file.
class FolderStamps {
 public:
  explicit FolderStamps(const std::string& folder);  // ends with "/"
  FolderStamps(const FolderStamps&) = delete;
  FolderStamps& operator=(const FolderStamps&) = delete;

  // alone, when given, tells whether the name is a regular file of one link:
  // such a file changes only through this folder (no symbolic link, no other
  // name elsewhere).
  std::optional<FileStamp> Of(const std::string& name, bool* alone = nullptr) const;

 private:
  std::string folder_;
  UniqueFd fd_;
};

}  // namespace velkaro
