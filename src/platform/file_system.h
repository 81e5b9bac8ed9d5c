#pragma once
// Folder listing, existence tests and the move that never replaces a file.
// Paths and names here are the exact bytes the file system holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

struct DirEntry {
  std::string name;       // bytes as stored on disk
  bool isFolder = false;  // a folder, or a symbolic link to one
  bool isLink = false;    // a symbolic link (to anything)
  uint64_t inode = 0;     // as the listing gives it (0: not given)
};

// Entries directly inside folder, "." and ".." left out, hidden files kept.
// nullopt when the folder cannot be listed.
std::optional<std::vector<DirEntry>> ListFolder(const std::string& folder);

// What a listed entry is, from its d_type, asking the disk only when the
// listing does not say (or for a link, what it points to).
struct EntryKind {
  bool isFolder = false;  // a folder, or a symbolic link to one
  bool isLink = false;    // a symbolic link (to anything)
};
EntryKind KindOfEntry(int dirFd, const char* name, unsigned char type);

// Which file a name reaches: device and inode say it, and the birth time,
// where the file system keeps one, tells a reused inode apart. Size and
// modification time change when the file is written, so they cannot tell
// one file from another and are not kept: a list of a million files holds
// one of these per file, and so does the journal.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;   // 0: not known
  int64_t birthNs = 0;  // 0: the file system does not say
  bool isFolder = false;
  // Only device and inode are known (taken from a folder listing); the rest
  // comes when the file is next asked.
  bool partial = false;
  bool known() const { return inode != 0; }
  bool SameFileAs(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && (birthNs == 0 || o.birthNs == 0 || birthNs == o.birthNs);
  }
};

// The identity of name inside the folder open as dirFd (AT_FDCWD for a path),
// without following a symbolic link; nullopt when nothing has that name.
std::optional<FileIdentity> IdentityAt(int dirFd, const std::string& name);

bool IsExistingFile(const std::string& path);
bool IsExistingFolder(const std::string& path);
bool PathExists(const std::string& path);

// A name can become a folder entry: not empty, not "." or "..", no "/" or NUL.
bool IsWritableName(std::string_view name);

enum class MoveResult {
  Moved,
  InvalidName,  // refused before the disk was touched
  TargetExists,
  SourceMissing,
  Failed,  // any other refusal of the file system (permissions, read-only, ...)
};

// What a move did, with the system's reason (an errno value) taken at the
// call that refused it; 0 when it moved or was refused before the disk was
// touched. Compares with a MoveResult by its kind.
struct MoveOutcome {
  MoveResult kind = MoveResult::Failed;
  int error = 0;

  MoveOutcome() = default;
  MoveOutcome(MoveResult k, int err = 0) : kind(k), error(err) {}
  bool operator==(MoveResult k) const { return kind == k; }
};

// Moves folder/from to folder/to inside one folder (folder ends with "/").
// Never replaces an existing file. A case-only rename of one file on a
// case-insensitive file system is allowed.
MoveOutcome MoveNoReplace(const std::string& folder, const std::string& from, const std::string& to);

// The same for two full paths; both names are checked as by MoveNoReplace.
MoveOutcome MovePathNoReplace(const std::string& fromPath, const std::string& toPath);

// The fallback taken where the file system refuses RENAME_NOREPLACE: a hard
// link and an unlink, or, without hard links, an exclusive placeholder that
// is then replaced. Exposed so that it can be tested on any file system.
MoveOutcome MoveWithoutRenameFlag(const std::string& fromPath, const std::string& toPath);

}  // namespace velkaro
