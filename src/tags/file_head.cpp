#include "tags/file_head.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdlib>
#include <string>

#include "platform/file_stamp.h"
#include "platform/file_system.h"

namespace velkaro {
namespace {

// The file a symbolic link points to is the one to replace, not the link.
std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A renamed file is only durable once its folder is.
void FlushFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteInPlace(TagFile& file, std::string_view newHead) {
  std::optional<std::string> read = file.Read(0, newHead.size());
  if (!read || read->size() != newHead.size()) return false;
  const std::string& old = *read;
  if (file.Handle().WriteAt(0, newHead.data(), newHead.size()) && file.Handle().Flush()) return true;
  file.Handle().WriteAt(0, old.data(), old.size());
  return false;
}

constexpr std::string_view kTempPrefix = ".velkaro-", kTempSuffix = ".tmp";

std::string TempName(long pid, int attempt) {
  return std::string(kTempPrefix) + std::to_string(pid) + "-" + std::to_string(attempt) + std::string(kTempSuffix);
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.size() <= 18 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that wrote a temporary file of a save (".velkaro-<pid>-<n>.tmp"),
// or 0 for any other name - the rename run's temporary names among them.
long SaverOf(std::string_view name) {
  if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return 0;
  name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
  size_t dash = name.find('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(0, dash)) || !AllDigits(name.substr(dash + 1))) return 0;
  return std::atol(std::string(name.substr(0, dash)).c_str());
}

// Where the file system has no unnamed files, a save killed while it wrote
// beside leaves a named temporary file (elsewhere only a kill between naming
// the new file and renaming it does); the song never depended on it. The
// next save in the folder removes those whose process is gone and that nobody
// has written for a while (a process of another machine, in a shared folder,
// cannot be asked whether it is alive).
void RemoveLeftoversOfDeadSaves(FileLayer& layer, const std::string& folder) {
  constexpr int64_t kIdleSeconds = 600;
  auto entries = ListFolder(folder.empty() ? "./" : folder);
  if (!entries) return;
  const int64_t now = static_cast<int64_t>(::time(nullptr));
  for (const DirEntry& e : *entries) {
    const long pid = SaverOf(e.name);
    if (pid <= 0 || e.isFolder || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::optional<FileStamp> stamp = StampOf(folder + e.name);
    if (stamp && stamp->modifiedSeconds + kIdleSeconds < now) layer.Remove(folder + e.name);
  }
}

enum class Beside { Done, Failed, CannotKeepIdentity };

// The new file is written beside the old one and renamed over it, so that a
// crash at any moment leaves the old file or the new one. It is unnamed while
// it is written (nothing is left behind by a killed save) and gets a name only
// for the rename.
Beside RewriteBeside(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  const std::string target = ResolvedPath(file.Path());
  const std::string folder = FolderOf(target);
  FileLayer& layer = file.Layer();
  RemoveLeftoversOfDeadSaves(layer, folder);
  std::unique_ptr<FileHandle> out = layer.OpenUnnamed(folder);
  std::string temp;  // the name the new file has while it is written, when it has one
  if (!out) {
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
      temp = folder + TempName(::getpid(), attempt);
      out = layer.Open(temp, OpenMode::CreateNew, 0600);
    }
    if (!out) return Beside::Failed;
  }
  auto discard = [&](Beside why) {
    out.reset();
    if (!temp.empty()) layer.Remove(temp);
    return why;
  };
  if (!out->TakeIdentityOf(file.Handle())) return discard(Beside::CannotKeepIdentity);
  const uint64_t newSize = newHead.size() + (size - oldHeadSize);
  bool ok = out->WriteAt(0, newHead.data(), newHead.size()) &&
            out->CopyFrom(file.Handle(), oldHeadSize, newHead.size(), size - oldHeadSize, true) &&
            out->Truncate(newSize) && out->Flush();
  if (!ok) return discard(Beside::Failed);
  if (temp.empty()) {
    for (int attempt = 0; attempt < 100 && temp.empty(); ++attempt) {
      std::string name = folder + TempName(::getpid(), attempt);
      if (layer.Link(*out, name)) temp = name;
      else if (errno != EEXIST) break;
    }
    if (temp.empty()) return discard(Beside::Failed);
  }
  // Nothing between naming the new file and renaming it: a kill in that
  // moment is the only one that leaves a file beside the song (the whole new one).
  if (!layer.Replace(temp, target)) return discard(Beside::Failed);
  out.reset();
  FlushFolder(folder);
  file.Reopen();
  return Beside::Done;
}

// For a file whose identity a new file cannot have (other hard links, an
// owner this process cannot give): the bytes are rewritten in the file
// itself. The whole old file is first saved beside it, flushed, so that a
// crash in the middle leaves a whole copy; it is removed when done, and put
// back should a step fail.
bool RewriteInPlace(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  const std::string target = ResolvedPath(file.Path());
  FileLayer& layer = file.Layer();
  const std::string backupPath = FolderOf(target) + "." + NameOf(target) + ".velkaro-backup";
  // An existing copy may be all that is left of an earlier save's crash: never overwrite it.
  std::unique_ptr<FileHandle> backup = layer.Open(backupPath, OpenMode::CreateNew, 0600);
  if (!backup) return false;
  if (!backup->CopyFrom(file.Handle(), 0, 0, size, false) || !backup->Flush()) {
    backup.reset();
    layer.Remove(backupPath);
    return false;
  }
  FileHandle& f = file.Handle();
  const uint64_t rest = size - oldHeadSize;
  bool ok = f.CopyFrom(*backup, oldHeadSize, newHead.size(), rest, false) &&
            f.WriteAt(0, newHead.data(), newHead.size()) && f.Truncate(newHead.size() + rest) && f.Flush();
  if (!ok) {
    // Put the old bytes back; the copy stays when even that fails.
    bool restored = f.CopyFrom(*backup, 0, 0, size, false) && f.Truncate(size) && f.Flush();
    backup.reset();
    if (restored) layer.Remove(backupPath);
    return false;
  }
  backup.reset();
  layer.Remove(backupPath);
  return true;
}

}  // namespace

bool ReplaceFileHead(TagFile& file, uint64_t oldHeadSize, std::string_view newHead) {
  std::optional<uint64_t> size = file.Size();
  if (!size || !file.IsWritable() || oldHeadSize > *size) return false;
  if (newHead.size() == oldHeadSize) return oldHeadSize == 0 || WriteInPlace(file, newHead);
  std::optional<FileOwnership> identity = file.Handle().Ownership();
  if (!identity) return false;
  // A new file would leave the other names of a hard-linked file with the old bytes.
  if (identity->links == 1) {
    Beside done = RewriteBeside(file, oldHeadSize, newHead, *size);
    if (done != Beside::CannotKeepIdentity) return done == Beside::Done;
  }
  return RewriteInPlace(file, oldHeadSize, newHead, *size);
}

}  // namespace velkaro
