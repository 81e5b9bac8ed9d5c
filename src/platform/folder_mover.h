#pragma once
// Moves inside one folder through a descriptor of that folder, so that a run
// of thousands of moves does not walk the folder's path for each of them.
// Same contract as MoveNoReplace: never replaces an existing file.
#include <string>

#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace velkaro {

class FolderMover {
 public:
  explicit FolderMover(std::string folder);  // ends with "/"
  FolderMover(const FolderMover&) = delete;
  FolderMover& operator=(const FolderMover&) = delete;

  MoveResult Move(const std::string& from, const std::string& to);
  bool Exists(const std::string& name) const;
  // Which file the name reaches now; nullopt when none.
  std::optional<FileIdentity> Identity(const std::string& name) const;

 private:
  std::string folder_;
  UniqueFd fd_;
};

}  // namespace velkaro
