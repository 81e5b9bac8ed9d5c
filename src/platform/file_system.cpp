#include "platform/file_system.h"
#include "platform/path_split.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/folder_names.h"
#include "text/letter_case.h"

namespace velkaro {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return lstat(a.c_str(), &sa) == 0 && lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The outcome of a move the system refused with err.
MoveOutcome ResultOfErrno(int err) {
  switch (err) {
    case EEXIST:
    case ENOTEMPTY:
      return {MoveResult::TargetExists, err};
    case ENOENT:
      return {MoveResult::SourceMissing, err};
    default:
      return {MoveResult::Failed, err};
  }
}

std::string_view LastComponent(std::string_view path) { return SplitPath(path).name; }

bool FolderHoldsExactly(const std::string& folder, std::string_view name) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return true;  // cannot tell: count it as not moved
  while (dirent* e = readdir(dir.get()))
    if (name == e->d_name) return true;
  return false;
}

// The target name reaches the source itself: on a case-insensitive file
// system a case-only rename. Two names of one file (hard links) reach it too,
// and there rename() succeeds without doing anything: with more than one
// link, the old entry must be gone afterwards.
MoveOutcome MoveCaseOnly(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return ResultOfErrno(errno);
  if (rename(from.c_str(), to.c_str()) != 0) return ResultOfErrno(errno);
  if (st.st_nlink > 1) {
    const PathParts parts = SplitPath(from);
    if (FolderHoldsExactly(std::string(parts.folder), parts.name)) return ResultOfErrno(EEXIST);
  }
  return MoveResult::Moved;
}

// Where the file system has no hard links either: claim the target name
// exclusively, then replace only that empty placeholder.
MoveOutcome MoveThroughPlaceholder(const std::string& from, const std::string& to) {
  int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return ResultOfErrno(errno);
  close(fd);
  if (rename(from.c_str(), to.c_str()) == 0) return MoveResult::Moved;
  int err = errno;
  unlink(to.c_str());
  return ResultOfErrno(err);
}

MoveOutcome MoveByLink(const std::string& from, const std::string& to) {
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
    if (S_ISDIR(st.st_mode)) return {MoveResult::Failed, err};
    return MoveThroughPlaceholder(from, to);
  }
  return ResultOfErrno(err);
}

}  // namespace

std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder) {
  std::unique_ptr<FolderNames> listing = FolderNames::Read(folder);
  if (!listing) return std::nullopt;
  std::vector<DirEntry> entries;
  entries.reserve(listing->size());
  for (const FolderNames::Entry& e : listing->entries())
    entries.push_back({std::string(listing->NameOf(e)), e.isFolder, e.isLink, e.inode});
  return entries;
}

EntryKind KindOfEntry(int dirFd, const char* name, unsigned char type) {
  EntryKind kind{type == DT_DIR, type == DT_LNK};
  struct stat st;
  if (type == DT_UNKNOWN || type == DT_LNK) kind.isFolder = fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  if (type == DT_UNKNOWN) kind.isLink = fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
  return kind;
}

std::optional<FileIdentity> IdentityAt(int dirFd, const std::string& name) {
  struct statx st;
  // The modification time is asked for though not kept: a file system that
  // stamps times coarsely until someone reads one (multigrain timestamps)
  // then stamps the next new file finely, so a file made right after this one
  // (on its freed inode, say) does not share its birth time.
  const unsigned mask = STATX_TYPE | STATX_INO | STATX_MTIME | STATX_BTIME;
  if (statx(dirFd, name.c_str(), AT_SYMLINK_NOFOLLOW, mask, &st) != 0) return std::nullopt;
  auto ns = [](const statx_timestamp& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
  FileIdentity id;
  id.device = makedev(st.stx_dev_major, st.stx_dev_minor);
  id.inode = st.stx_ino;
  if (st.stx_mask & STATX_BTIME) id.birthNs = ns(st.stx_btime);
  id.isFolder = S_ISDIR(st.stx_mode);
  return id;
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

MoveOutcome MovePathNoReplace(const std::string& from, const std::string& to) {
  if (!IsWritableName(LastComponent(from)) || !IsWritableName(LastComponent(to))) return MoveResult::InvalidName;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
  int err = errno;
  if (err == EEXIST && from != to && EqualIgnoringAsciiCase(LastComponent(from), LastComponent(to)) &&
      SameFile(from, to))
    return MoveCaseOnly(from, to);
  if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) return MoveByLink(from, to);
  return ResultOfErrno(err);
}

MoveOutcome MoveWithoutRenameFlag(const std::string& from, const std::string& to) {
  if (!IsWritableName(LastComponent(from)) || !IsWritableName(LastComponent(to))) return MoveResult::InvalidName;
  return MoveByLink(from, to);
}

MoveOutcome MoveNoReplace(const std::string& folder, const std::string& from, const std::string& to) {
  if (!IsWritableName(from) || !IsWritableName(to)) return MoveResult::InvalidName;
  return MovePathNoReplace(folder + from, folder + to);
}

}  // namespace velkaro
