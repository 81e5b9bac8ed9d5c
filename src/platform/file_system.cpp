#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace velkaro {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

MoveResult ResultOfErrno(int err) {
  switch (err) {
    case EEXIST:
    case ENOTEMPTY:
      return MoveResult::TargetExists;
    case ENOENT:
      return MoveResult::SourceMissing;
    default:
      return MoveResult::Failed;
  }
}

std::string_view LastComponent(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Where the file system has no hard links either: claim the target name
// exclusively, then replace only that empty placeholder.
MoveResult MoveThroughPlaceholder(const std::string& from, const std::string& to) {
  int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return ResultOfErrno(errno);
  close(fd);
  if (rename(from.c_str(), to.c_str()) == 0) return MoveResult::Moved;
  int err = errno;
  unlink(to.c_str());
  return ResultOfErrno(err);
}

MoveResult MoveByLink(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    if (unlink(from.c_str()) == 0) return MoveResult::Moved;
    int err = errno;
    unlink(to.c_str());  // leave the file under its old name only
    return ResultOfErrno(err);
  }
  int err = errno;
  if (err == EPERM || err == EOPNOTSUPP || err == EXDEV || err == EMLINK) {
    struct stat st;
    if (lstat(from.c_str(), &st) != 0) return ResultOfErrno(errno);
    if (S_ISDIR(st.st_mode)) return MoveResult::Failed;
    return MoveThroughPlaceholder(from, to);
  }
  return ResultOfErrno(err);
}

}  // namespace

std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return std::nullopt;
  int dirFd = dirfd(dir.get());
  std::vector<DirEntry> entries;
  while (dirent* e = readdir(dir.get())) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      isFolder = fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    bool isLink = e->d_type == DT_LNK;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      isLink = fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    }
    entries.push_back({std::string(name), isFolder, isLink});
  }
  return entries;
}

bool IsExistingFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsExistingFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsWritableName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

MoveResult MovePathNoReplace(const std::string& from, const std::string& to) {
  if (!IsWritableName(LastComponent(from)) || !IsWritableName(LastComponent(to)))
    return MoveResult::InvalidName;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return MoveResult::Moved;
  int err = errno;
  if (err == EEXIST && from != to && SameFile(from, to)) {
    // The target name reaches the source itself: a case-only rename on a
    // case-insensitive file system. Nothing else can be replaced.
    return rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : ResultOfErrno(errno);
  }
  if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) return MoveByLink(from, to);
  return ResultOfErrno(err);
}

MoveResult MoveWithoutRenameFlag(const std::string& from, const std::string& to) {
  if (!IsWritableName(LastComponent(from)) || !IsWritableName(LastComponent(to)))
    return MoveResult::InvalidName;
  return MoveByLink(from, to);
}

MoveResult MoveNoReplace(const std::string& folder, const std::string& from, const std::string& to) {
  if (!IsWritableName(from) || !IsWritableName(to)) return MoveResult::InvalidName;
  return MovePathNoReplace(folder + from, folder + to);
}

}  // namespace velkaro
