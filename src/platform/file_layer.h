#pragma once
// Every byte the tag code reads or writes, and every file written beside
// another and renamed over it, goes through this interface, so tests can put
// a layer in between that fails at a chosen step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/unique_fd.h"

namespace velkaro {

// What makes a file this file for its user, beyond its bytes.
struct FileOwnership {
  uint32_t owner = 0;
  uint32_t group = 0;
  uint32_t permissions = 0644;  // st_mode & 07777
  uint64_t links = 1;
};

class FileHandle {
 public:
  virtual ~FileHandle() = default;
  virtual std::optional<uint64_t> Size() = 0;
  // Reads up to n bytes at offset; fewer at the end of the file, -1 on error.
  virtual int64_t ReadAt(uint64_t offset, char* buffer, size_t n) = 0;
  // Writes all n bytes at offset, or reports failure.
  virtual bool WriteAt(uint64_t offset, const char* data, size_t n) = 0;
  virtual bool Truncate(uint64_t size) = 0;
  // Forces what was written, and the length, to the disk (not the times).
  virtual bool Flush() = 0;
  virtual std::optional<FileOwnership> Ownership() = 0;
  // n bytes of from (from fromOffset) to this file at toOffset, in the kernel
  // where it can. skipHoles (for a fresh file only): holes of from are not
  // written, so they stay holes.
  virtual bool CopyFrom(FileHandle& from, uint64_t fromOffset, uint64_t toOffset, uint64_t n, bool skipHoles) = 0;
  // Gives this (new) file the owner, group, permissions and extended
  // attributes (ACLs among them) of original; false when one cannot be given.
  virtual bool TakeIdentityOf(FileHandle& original) = 0;
  // The handle that reaches the file itself (a test layer wraps it).
  virtual FileHandle& Real() { return *this; }
  // The file's descriptor, for a caller that maps the file; -1 for none.
  virtual int Descriptor() const { return -1; }
};

enum class OpenMode {
  Read,
  ReadWrite,
  CreateNew,  // read and write a file that must not exist yet
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // nullptr when the file cannot be opened (errno, or FileError(), says why;
  // a file that is not a regular file gives ENOTREG_ERROR). permissions only for CreateNew.
  virtual std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode, uint32_t permissions = 0644) = 0;
  // A file without a name in folder, that vanishes unless Link gives it one;
  // nullptr where the file system (or the layer) has no such files: the
  // caller then writes a named file.
  virtual std::unique_ptr<FileHandle> OpenUnnamed(const std::string& /*folder*/, uint32_t /*permissions*/ = 0600) {
    return nullptr;
  }
  // Gives an unnamed file the name path (which must not exist).
  virtual bool Link(FileHandle& /*unnamed*/, const std::string& /*path*/) { return false; }
  // Puts from in place of to, replacing it in one step.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
};

// The real file system (POSIX calls).
FileLayer& SystemFileLayer();

// The last close of a file that was replaced frees its pages in the page
// cache and its blocks, a few milliseconds per 10 MB, which nobody needs to
// wait for: CloseLater takes the file (its handle or its descriptor) and
// closes it on a thread of its own, one for all such closes of the process.
// It frees the file there only when it holds its last descriptor, so a caller
// hands over its own rather than closing a copy. WaitForLaterCloses returns
// once those are done: a writer that needs new space calls it, so the space is
// free as it was.
void CloseLater(std::unique_ptr<FileHandle> file);
void CloseLater(UniqueFd fd);
void WaitForLaterCloses();

// errno value used for "not a regular file" (a FIFO, a device, a folder).
constexpr int ENOTREG_ERROR = 1000;

// The first error a file operation met since the last ResetFileError (0: none);
// later failures (of clean-up steps, say) do not hide the cause.
int FileError();
void ResetFileError();
// Records err as the cause, unless one is recorded already.
void NoteFileError(int err);

}  // namespace velkaro
