/*
 * Replaces a file by writing the new one beside it and renaming it over it, in steps that a batch
 * can split. WriteBeside asks the layer for an unnamed file, or else a fresh ProcessTempName in
 * the folder, and lets the caller fill it. PutInPlace links an unnamed file under a temp name,
 * then renames it over the path; DiscardBeside drops the file instead. ReplaceBeside chains these,
 * with a flush between writing and naming. NewFileBeside carries the handle, target and temp name
 * between steps, and an empty temp means the file has no name yet.
 */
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

std::error_code FlushFolder(const std::string& folder) {
  // An empty folder stands for the current directory; O_DIRECTORY makes the open fail on anything
  // that is not a folder.
  UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return SystemError(errno);
  return ::fsync(fd.get()) == 0 ? std::error_code() : SystemError(errno);
}

FileResult<NewFileBeside> WriteBeside(const std::string& path, uint32_t permissions,
                                      const std::function<std::error_code(FileHandle&)>& fill, FileLayer& layer) {
  NewFileBeside made;
  made.path = path;
  const std::string folder(SplitPath(path).folder);
  // Does its work only at the first save into this folder in this process.
  RemoveLeftoversOfDeadWriters(layer, folder);
  WaitForLaterCloses();  // the space of a file replaced just before is free again
  made.file = layer.OpenUnnamed(folder, permissions);
  if (!made.file) {
    std::error_code error;
    // With CreateNew an existing name fails rather than being overwritten, so each attempt number
    // gives a new name; up to 100 are tried, and only the last open's error is kept, returned when
    // none succeeds.
    for (int attempt = 0; attempt < 100 && !made.file; ++attempt) {
      made.temp = folder + ProcessTempName(::getpid(), attempt);
      FileResult<std::unique_ptr<FileHandle>> opened = layer.Open(made.temp, OpenMode::CreateNew, permissions);
      if (opened)
        made.file = std::move(*opened);
      else
        error = opened.error();
    }
    if (!made.file) return error;
  }
  // The comma runs DiscardBeside first, which removes any temp name, and then yields fill's own
  // error.
  if (std::error_code e = fill(*made.file)) return DiscardBeside(made, layer), e;
  return made;
}

void DiscardBeside(NewFileBeside& made, FileLayer& layer) {
  made.file.reset();
  if (!made.temp.empty()) layer.Remove(made.temp);
  made.temp.clear();
}

std::error_code PutInPlace(NewFileBeside& made, FileLayer& layer) {
  const std::string folder(SplitPath(made.path).folder);
  auto discard = [&](std::error_code error) {
    DiscardBeside(made, layer);
    return error;
  };
  // An empty temp means the file was opened unnamed, so it is linked in under a temp name; an
  // existing name moves on to the next attempt, and any other link error stops the loop and is
  // returned after the discard.
  if (made.temp.empty()) {
    std::error_code error;
    for (int attempt = 0; attempt < 100 && made.temp.empty(); ++attempt) {
      std::string name = folder + ProcessTempName(::getpid(), attempt);
      error = layer.Link(*made.file, name);
      if (!error)
        made.temp = name;
      else if (error != std::errc::file_exists)
        break;
    }
    if (made.temp.empty()) return discard(error);
  }
  // Nothing between naming the new file and renaming it: a kill in that
  // moment is the only one that leaves a file beside the old (the whole new one).
  if (std::error_code e = layer.Replace(made.temp, made.path)) return discard(e);
  // Cleared so that a later DiscardBeside on this NewFileBeside removes no name.
  made.temp.clear();
  return {};
}

FileResult<std::unique_ptr<FileHandle>> ReplaceBeside(const std::string& path, uint32_t permissions,
                                                      const std::function<std::error_code(FileHandle&)>& fill,
                                                      FileLayer& layer, AfterCrash afterCrash) {
  FileResult<NewFileBeside> made = WriteBeside(path, permissions, fill, layer);
  if (!made) return made.error();
  // The bytes reach the disk before the file gets a name, so no crash leaves a name on a part of a
  // file.
  if (std::error_code e = made->file->Flush()) return DiscardBeside(*made, layer), e;
  if (std::error_code e = PutInPlace(*made, layer)) return e;
  if (afterCrash == AfterCrash::NewFile) FlushFolder(std::string(SplitPath(path).folder));
  return std::move(made->file);
}

void RemoveLeftoversOfDeadWriters(FileLayer& layer, const std::string& folder) {
  // A writer of another machine (a shared folder) cannot be asked whether it
  // lives: its file goes only once nobody has written it for this long.
  constexpr int64_t kIdleSeconds = 600;
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  {
    std::lock_guard lock(mutex);
    // insert reports false for a folder already seen, even one whose listing failed, so it is
    // never listed twice.
    if (!cleaned.insert(folder).second) return;
  }
  auto entries = layer.List(folder.empty() ? "./" : folder);
  if (!entries) return;
  const int64_t now = static_cast<int64_t>(::time(nullptr));
  for (const DirEntry& e : *entries) {
    const TempNameWriter writer = WriterOfTempName(e.name);
    // Names that are not temp names (pid 0 or less), folders, and this process's own temp files
    // are kept.
    if (writer.pid <= 0 || e.isFolder || (writer.thisMachine && writer.pid == ::getpid())) continue;
    // Signal 0 only tests the pid: a live process, or any error but ESRCH (such as EPERM for
    // another user's process), keeps the file.
    if (::kill(static_cast<pid_t>(writer.pid), 0) == 0 || errno != ESRCH) continue;
    if (!writer.thisMachine) {
      std::optional<FileStamp> stamp = StampOf(folder + e.name);
      // A file with no stamp is kept. Example: modified at 1000 and now 1500 gives 1600 >= 1500,
      // so it is kept; at now 1601 it is removed.
      if (!stamp || stamp->modifiedSeconds + kIdleSeconds >= now) continue;
    }
    layer.Remove(folder + e.name);
  }
}

}  // namespace velkaro
