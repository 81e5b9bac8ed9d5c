#include "platform/replace_beside.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <set>

#include "platform/file_stamp.h"
#include "platform/file_system.h"
#include "platform/path_split.h"
#include "platform/temp_name.h"
#include "platform/unique_fd.h"

namespace velkaro {
namespace {

// A renamed file is only durable once its folder is.
void FlushFolder(const std::string& folder) {
  UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

}  // namespace

FileResult<std::unique_ptr<FileHandle>> ReplaceBeside(const std::string& path, uint32_t permissions,
                                                      const std::function<std::error_code(FileHandle&)>& fill,
                                                      FileLayer& layer, AfterCrash afterCrash) {
  const std::string folder(SplitPath(path).folder);
  WaitForLaterCloses();  // the space of a file replaced just before is free again
  std::unique_ptr<FileHandle> out = layer.OpenUnnamed(folder, permissions);
  std::string temp;  // the name the new file has while it is written, when it has one
  if (!out) {
    std::error_code error;
    for (int attempt = 0; attempt < 100 && !out; ++attempt) {
      temp = folder + ProcessTempName(::getpid(), attempt);
      FileResult<std::unique_ptr<FileHandle>> opened = layer.Open(temp, OpenMode::CreateNew, permissions);
      if (opened)
        out = std::move(*opened);
      else
        error = opened.error();
    }
    if (!out) return error;
  }
  auto discard = [&](std::error_code error) {
    out.reset();
    if (!temp.empty()) layer.Remove(temp);
    return error;
  };
  if (std::error_code e = fill(*out)) return discard(e);
  if (std::error_code e = out->Flush()) return discard(e);
  if (temp.empty()) {
    std::error_code error;
    for (int attempt = 0; attempt < 100 && temp.empty(); ++attempt) {
      std::string name = folder + ProcessTempName(::getpid(), attempt);
      error = layer.Link(*out, name);
      if (!error)
        temp = name;
      else if (error != std::errc::file_exists)
        break;
    }
    if (temp.empty()) return discard(error);
  }
  // Nothing between naming the new file and renaming it: a kill in that
  // moment is the only one that leaves a file beside the old (the whole new one).
  if (std::error_code e = layer.Replace(temp, path)) return discard(e);
  if (afterCrash == AfterCrash::NewFile) FlushFolder(folder);
  return out;
}

void RemoveLeftoversOfDeadWriters(FileLayer& layer, const std::string& folder) {
  constexpr int64_t kIdleSeconds = 600;
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  {
    std::lock_guard lock(mutex);
    if (!cleaned.insert(folder).second) return;
  }
  auto entries = layer.List(folder.empty() ? "./" : folder);
  if (!entries) return;
  const int64_t now = static_cast<int64_t>(::time(nullptr));
  for (const DirEntry& e : *entries) {
    const long pid = ProcessOfTempName(e.name);
    if (pid <= 0 || e.isFolder || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::optional<FileStamp> stamp = StampOf(folder + e.name);
    if (stamp && stamp->modifiedSeconds + kIdleSeconds < now) layer.Remove(folder + e.name);
  }
}

}  // namespace velkaro
