#include "tags/file_head.h"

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

bool WriteInPlace(TagFile& file, std::string_view newHead) {
  std::optional<std::string> read = file.Read(0, newHead.size());
  if (!read || read->size() != newHead.size()) return false;
  const std::string& old = *read;
  if (file.Handle().WriteAt(0, newHead.data(), newHead.size()) && file.Handle().Flush()) return true;
  file.Handle().WriteAt(0, old.data(), old.size());
  return false;
}

enum class Beside { Done, Failed, CannotKeepIdentity };

// The new file is written beside the old one and renamed over it, with the
// old file's owner, group, mode and extended attributes.
Beside RewriteBeside(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  const std::string target = ResolvedPath(file.Path());
  FileLayer& layer = file.Layer();
  RemoveLeftoversOfDeadWriters(layer, std::string(SplitPath(target).folder));
  bool identityKept = true;
  std::unique_ptr<FileHandle> out = ReplaceBeside(
      target, 0600,
      [&](FileHandle& f) {
        if (!f.TakeIdentityOf(file.Handle())) return identityKept = false;
        const uint64_t newSize = newHead.size() + (size - oldHeadSize);
        return f.WriteAt(0, newHead.data(), newHead.size()) &&
               f.CopyFrom(file.Handle(), oldHeadSize, newHead.size(), size - oldHeadSize, true) && f.Truncate(newSize);
      },
      // A crash soon after a save may bring back the old file (whole, with its
      // old tag), as with any program that saves without a flush: not worth a
      // second wait for the disk on every save.
      layer, AfterCrash::OldOrNew);
  if (!identityKept) return Beside::CannotKeepIdentity;
  if (!out) return Beside::Failed;
  out.reset();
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
  const PathParts parts = SplitPath(target);
  const std::string backupPath = std::string(parts.folder) + "." + std::string(parts.name) + ".velkaro-backup";
  WaitForLaterCloses();  // the space of a file replaced just before is free again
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
  // Removed while still open: its last close, which frees it, runs on another thread.
  layer.Remove(backupPath);
  CloseLater(std::move(backup));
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
