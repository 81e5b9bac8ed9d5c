#include "platform/folder_mover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velkaro {

FolderMover::FolderMover(std::string folder)
    : folder_(std::move(folder)),
      fd_(open(folder_.empty() ? "." : folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

bool FolderMover::Exists(const std::string& name) const {
  struct stat st;
  if (!fd_) return PathExists(folder_ + name);
  return fstatat(fd_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<FileIdentity> FolderMover::Identity(const std::string& name) const {
  if (!fd_) return IdentityAt(AT_FDCWD, folder_ + name);
  return IdentityAt(fd_.get(), name);
}

MoveResult FolderMover::Move(const std::string& from, const std::string& to) {
  if (!IsWritableName(from) || !IsWritableName(to)) return MoveResult::InvalidName;
  if (fd_ && renameat2(fd_.get(), from.c_str(), fd_.get(), to.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
  // Anything out of the ordinary (no descriptor, a case-only rename, a file
  // system without the flag, every failure) takes the full-path move, which
  // knows those cases and reports the cause.
  return MoveNoReplace(folder_, from, to);
}

}  // namespace velkaro
