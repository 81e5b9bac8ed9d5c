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

bool FolderMover::Exists(std::string_view name) const {
  struct stat st;
  const std::string n(name);  // the system wants it ending with a NUL
  if (!fd_) return PathExists(folder_ + n);
  return fstatat(fd_.get(), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<FileIdentity> FolderMover::Identity(std::string_view name) const {
  const std::string n(name);
  if (!fd_) return IdentityAt(AT_FDCWD, folder_ + n);
  return IdentityAt(fd_.get(), n);
}

MoveOutcome FolderMover::Move(std::string_view from, std::string_view to) {
  if (!IsWritableName(from) || !IsWritableName(to)) return MoveResult::InvalidName;
  const std::string f(from), t(to);
  if (fd_ && renameat2(fd_.get(), f.c_str(), fd_.get(), t.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
  // Anything out of the ordinary (no descriptor, a case-only rename, a file
  // system without the flag, every failure) takes the full-path move, which
  // knows those cases and reports the cause.
  return MoveNoReplace(folder_, f, t);
}

}  // namespace velkaro
