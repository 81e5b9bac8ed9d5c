#include "tags/file_head.h"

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

constexpr size_t kCopyChunk = 1 << 20;

// The file a symbolic link points to is the one to replace, not the link.
std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WriteInPlace(TagFile& file, std::string_view newHead) {
  std::optional<std::string> read = file.Read(0, newHead.size());
  if (!read || read->size() != newHead.size()) return false;
  const std::string& old = *read;
  if (file.Handle().WriteAt(0, newHead.data(), newHead.size()) && file.Handle().Flush()) return true;
  file.Handle().WriteAt(0, old.data(), old.size());
  return false;
}

bool CopyRest(TagFile& file, FileHandle& out, uint64_t from, uint64_t size, uint64_t to) {
  std::string chunk(static_cast<size_t>(std::min<uint64_t>(kCopyChunk, size > from ? size - from : 0)), '\0');
  while (from < size) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - from));
    if (file.Handle().ReadAt(from, chunk.data(), n) != static_cast<int64_t>(n)) return false;
    if (!out.WriteAt(to, chunk.data(), n)) return false;
    from += n;
    to += n;
  }
  return true;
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

// A save killed while it wrote beside leaves its temporary file, as large as
// the song; the song never depended on it (it is renamed over the song only
// when whole). The next save in the folder removes those whose process is
// gone and that nobody has written for a while (a process of another
// machine, in a shared folder, cannot be asked whether it is alive).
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

bool RewriteBeside(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  std::string target = ResolvedPath(file.Path());
  FileLayer& layer = file.Layer();
  RemoveLeftoversOfDeadSaves(layer, FolderOf(target));
  uint32_t permissions = file.Handle().Permissions();
  std::string temp;
  std::unique_ptr<FileHandle> out;
  for (int attempt = 0; attempt < 100 && !out; ++attempt) {
    temp = FolderOf(target) + TempName(::getpid(), attempt);
    out = layer.Open(temp, OpenMode::CreateNew, permissions);
  }
  if (!out) return false;
  bool ok = out->WriteAt(0, newHead.data(), newHead.size()) &&
            CopyRest(file, *out, oldHeadSize, size, newHead.size()) && out->Flush();
  out.reset();
  if (!ok || !layer.Replace(temp, target)) {
    layer.Remove(temp);
    return false;
  }
  file.Reopen();
  return true;
}

}  // namespace

bool ReplaceFileHead(TagFile& file, uint64_t oldHeadSize, std::string_view newHead) {
  std::optional<uint64_t> size = file.Size();
  if (!size || !file.IsWritable() || oldHeadSize > *size) return false;
  if (newHead.size() == oldHeadSize) return oldHeadSize == 0 || WriteInPlace(file, newHead);
  return RewriteBeside(file, oldHeadSize, newHead, *size);
}

}  // namespace velkaro
