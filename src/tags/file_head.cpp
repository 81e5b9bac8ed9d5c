#include "tags/file_head.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/path_split.h"
#include "platform/replace_beside.h"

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
  if (!failed) failed = file.Handle().Flush();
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
  RemoveLeftoversOfDeadWriters(layer, std::string(SplitPath(target).folder));
  identityRefused = false;
  FileResult<std::unique_ptr<FileHandle>> out = ReplaceBeside(
      target, 0600,
      [&](FileHandle& f) -> std::error_code {
        if (std::error_code e = f.TakeIdentityOf(file.Handle())) return identityRefused = true, e;
        const uint64_t newSize = newHead.size() + (size - oldHeadSize);
        if (std::error_code e = f.WriteAt(0, newHead.data(), newHead.size())) return e;
        if (std::error_code e = f.CopyFrom(file.Handle(), oldHeadSize, newHead.size(), size - oldHeadSize, true))
          return e;
        return f.Truncate(newSize);
      },
      // A crash soon after a save may bring back the old file (whole, with its
      // old tag), as with any program that saves without a flush: not worth a
      // second wait for the disk on every save.
      layer, AfterCrash::OldOrNew);
  if (!out) return out.error();
  out->reset();
  file.Reopen();
  return {};
}

// For a file whose identity a new file cannot have (other hard links, an
// owner this process cannot give): the bytes are rewritten in the file
// itself. The whole old file is first saved beside it, flushed, so that a
// crash in the middle leaves a whole copy; it is removed when done, and put
// back should a step fail.
std::error_code RewriteInPlace(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  const std::string target = ResolvedPath(file.Path());
  FileLayer& layer = file.Layer();
  const PathParts parts = SplitPath(target);
  const std::string backupPath = std::string(parts.folder) + "." + std::string(parts.name) + ".velkaro-backup";
  WaitForLaterCloses();  // the space of a file replaced just before is free again
  // An existing copy may be all that is left of an earlier save's crash: never overwrite it.
  FileResult<std::unique_ptr<FileHandle>> opened = layer.Open(backupPath, OpenMode::CreateNew, 0600);
  if (!opened) return opened.error();
  std::unique_ptr<FileHandle> backup = std::move(*opened);
  std::error_code failed = backup->CopyFrom(file.Handle(), 0, 0, size, false);
  if (!failed) failed = backup->Flush();
  if (failed) {
    backup.reset();
    layer.Remove(backupPath);
    return failed;
  }
  FileHandle& f = file.Handle();
  const uint64_t rest = size - oldHeadSize;
  failed = f.CopyFrom(*backup, oldHeadSize, newHead.size(), rest, false);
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
