#include "tags/file_head.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/path_split.h"
#include "platform/replace_beside.h"
#include "platform/temp_name.h"
#include "tags/save_backup.h"

namespace velkaro {
namespace {

// The file a symbolic link points to is the one to replace, not the link.
std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::error_code WriteInPlace(TagFile& file, std::string_view newHead) {
  FileResult<std::string> read = file.Read(0, newHead.size());
  if (!read) return read.error();
  if (read->size() != newHead.size()) return SystemError(EIO);  // the file shrank meanwhile
  const std::string& old = *read;
  std::error_code failed = file.Handle().WriteAt(0, newHead.data(), newHead.size());
  // In a batch the flush waits for the batch's (see EndBatchedSaves).
  if (!failed && !file.Batch()) failed = file.Handle().Flush();
  if (failed) file.Handle().WriteAt(0, old.data(), old.size());
  return failed;
}

// The new file is written beside the old one and renamed over it, with the
// old file's owner, group, mode and extended attributes. identityRefused
// tells a new file that cannot have them from any other failure.
std::error_code RewriteBeside(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size,
                              bool& identityRefused) {
  const std::string target = ResolvedPath(file.Path());
  FileLayer& layer = file.Layer();
  identityRefused = false;
  auto fill = [&](FileHandle& f) -> std::error_code {
    if (std::error_code e = f.TakeIdentityOf(file.Handle())) return identityRefused = true, e;
    const uint64_t newSize = newHead.size() + (size - oldHeadSize);
    if (std::error_code e = f.WriteAt(0, newHead.data(), newHead.size())) return e;
    if (std::error_code e = f.CopyFrom(file.Handle(), oldHeadSize, newHead.size(), size - oldHeadSize, true))
      return e;
    return f.Truncate(newSize);
  };
  if (file.Batch()) {
    // Flushed and renamed over the file with the rest of the batch.
    FileResult<NewFileBeside> made = WriteBeside(target, 0600, fill, layer);
    if (!made) return made.error();
    file.PutInPlaceWithBatch(std::move(*made));
    return {};
  }
  FileResult<std::unique_ptr<FileHandle>> out = ReplaceBeside(
      target, 0600, fill,
      // A crash soon after a save may bring back the old file (whole, with its
      // old tag), as with any program that saves without a flush: not worth a
      // second wait for the disk on every save.
      layer, AfterCrash::OldOrNew);
  if (!out) return out.error();
  out->reset();
  file.Reopen();
  return {};
}

// The whole old file, copied beside it under a name of its own and flushed
// before it gets backupPath: a copy under that name is always whole, and a
// kill while copying leaves no file (an unnamed one) or a temporary name that
// the next save in the folder removes. Fails with FileErrc::BackupLeft when a
// copy of an earlier save is there: it may be the only whole copy left.
FileResult<std::unique_ptr<FileHandle>> WriteBackup(TagFile& file, const std::string& backupPath,
                                                    const std::string& folder, uint64_t size) {
  FileLayer& layer = file.Layer();
  if (::access(backupPath.c_str(), F_OK) == 0) return make_error_code(FileErrc::BackupLeft);
  std::unique_ptr<FileHandle> backup = layer.OpenUnnamed(folder, 0600);
  std::string temp;
  if (!backup) {
    std::error_code error = SystemError(EEXIST);
    for (int attempt = 0; attempt < 100 && !backup; ++attempt) {
      temp = folder + ProcessTempName(::getpid(), attempt);
      FileResult<std::unique_ptr<FileHandle>> opened = layer.Open(temp, OpenMode::CreateNew, 0600);
      if (opened)
        backup = std::move(*opened);
      else
        error = opened.error();
    }
    if (!backup) return error;
  }
  std::error_code failed = backup->CopyFrom(file.Handle(), 0, 0, size, false);
  if (!failed) failed = backup->Flush();
  // Link never replaces: a copy that appeared meanwhile stays.
  if (!failed) failed = layer.Link(*backup, backupPath);
  if (failed == std::errc::file_exists) failed = make_error_code(FileErrc::BackupLeft);
  if (!temp.empty()) layer.Remove(temp);
  if (failed) return failed;
  // The copy's name must be on the disk before the file is changed.
  FlushFolder(folder);
  return backup;
}

// For a file whose identity a new file cannot have (other hard links, an
// owner this process cannot give): the bytes are rewritten in the file
// itself, after a whole copy is saved beside it (see WriteBackup), so that
// a crash in the middle leaves that copy; it is removed when done, and put
// back should a step fail.
std::error_code RewriteInPlace(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  const std::string target = ResolvedPath(file.Path());
  const std::string backupPath = BackupPathOf(target);
  WaitForLaterCloses();  // the space of a file replaced just before is free again
  FileResult<std::unique_ptr<FileHandle>> written =
      WriteBackup(file, backupPath, std::string(SplitPath(target).folder), size);
  if (!written) return written.error();
  std::unique_ptr<FileHandle> backup = std::move(*written);
  FileLayer& layer = file.Layer();
  FileHandle& f = file.Handle();
  const uint64_t rest = size - oldHeadSize;
  std::error_code failed = f.CopyFrom(*backup, oldHeadSize, newHead.size(), rest, false);
  if (!failed) failed = f.WriteAt(0, newHead.data(), newHead.size());
  if (!failed) failed = f.Truncate(newHead.size() + rest);
  if (!failed) failed = f.Flush();
  if (failed) {
    // Put the old bytes back; the copy stays when even that fails.
    bool restored = !f.CopyFrom(*backup, 0, 0, size, false) && !f.Truncate(size) && !f.Flush();
    backup.reset();
    if (restored) layer.Remove(backupPath);
    return failed;
  }
  // Removed while still open: its last close, which frees it, runs on another thread.
  layer.Remove(backupPath);
  CloseLater(std::move(backup));
  return {};
}

}  // namespace

std::error_code ReplaceFileHead(TagFile& file, uint64_t oldHeadSize, std::string_view newHead) {
  FileResult<uint64_t> size = file.Size();
  if (!size) return size.error();
  if (!file.IsWritable()) return SystemError(EBADF);  // what a write through a read-only handle meets
  if (oldHeadSize > *size) return SystemError(EINVAL);
  if (newHead.size() == oldHeadSize) return oldHeadSize == 0 ? std::error_code() : WriteInPlace(file, newHead);
  FileResult<FileOwnership> identity = file.Handle().Ownership();
  if (!identity) return identity.error();
  // A new file would leave the other names of a hard-linked file with the old bytes.
  if (identity->links == 1) {
    bool identityRefused = false;
    std::error_code failed = RewriteBeside(file, oldHeadSize, newHead, *size, identityRefused);
    if (!identityRefused) return failed;
  }
  return RewriteInPlace(file, oldHeadSize, newHead, *size);
}

}  // namespace velkaro
