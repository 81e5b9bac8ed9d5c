#pragma once
// Moves inside one folder through a descriptor of that folder, so that a run
// of thousands of moves does not walk the folder's path for each of them.
// Same contract as MoveNoReplace: never replaces an existing file.
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace velkaro {

class FolderMover {
 public:
  explicit FolderMover(std::string folder);  // ends with "/"
  FolderMover(const FolderMover&) = delete;
  FolderMover& operator=(const FolderMover&) = delete;

  MoveOutcome Move(std::string_view from, std::string_view to);
  bool Exists(std::string_view name) const;
  // Which file the name reaches now; nullopt when none.
  std::optional<FileIdentity> Identity(std::string_view name) const;

 private:
  std::string folder_;
  UniqueFd fd_;
};

}  // namespace velkaro
