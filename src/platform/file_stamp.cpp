/*
 * Turns stat results into FileStamps: StampOf stats a path, while FolderStamps opens its folder
 * once and stats each name relative to that descriptor.
 */
#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro {
namespace {

FileStamp StampOfStat(const struct stat& st) {
  FileStamp s;
  s.device = static_cast<uint64_t>(st.st_dev);
  s.inode = static_cast<uint64_t>(st.st_ino);
  s.size = static_cast<uint64_t>(st.st_size);
  s.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  s.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return s;
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampOfStat(st);
}

FolderStamps::FolderStamps(const std::string& folder)
    : folder_(folder), fd_(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

std::optional<FileStamp> FolderStamps::Of(const std::string& name, bool* alone) const {
  if (alone) *alone = false;
  // When the folder could not be opened, the full path is stat'ed and alone stays false.
  if (!fd_) return StampOf(folder_ + name);
  struct stat st;
  if (fstatat(fd_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  // A symbolic link is stamped by what it points to, and alone stays false for it, since its
  // target can change elsewhere.
  if (S_ISLNK(st.st_mode)) {
    if (fstatat(fd_.get(), name.c_str(), &st, 0) != 0) return std::nullopt;
  } else if (alone) {
    *alone = S_ISREG(st.st_mode) && st.st_nlink == 1;
  }
  return StampOfStat(st);
}

}  // namespace velkaro
