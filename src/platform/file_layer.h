#pragma once
// Every byte the tag code reads or writes, and every file written beside
// another and renamed over it, goes through this interface, so tests can put
// a layer in between that fails at a chosen step.
//
// Every operation reports a failure as a value taken at the failing call: one
// that yields nothing returns a std::error_code (empty when done), one that
// yields something returns a FileResult (the thing, or the error code).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_result.h"
#include "platform/file_system.h"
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
  virtual FileResult<uint64_t> Size() = 0;
  // Reads up to n bytes at offset: the count read, fewer at the end of the file.
  virtual FileResult<size_t> ReadAt(uint64_t offset, char* buffer, size_t n) = 0;
  // Writes all n bytes at offset.
  virtual std::error_code WriteAt(uint64_t offset, const char* data, size_t n) = 0;
  virtual std::error_code Truncate(uint64_t size) = 0;
  // Forces what was written, and the length, to the disk (not the times).
  virtual std::error_code Flush() = 0;
  virtual FileResult<FileOwnership> Ownership() = 0;
  // n bytes of from (from fromOffset) to this file at toOffset, in the kernel
  // where it can. skipHoles (for a fresh file only): holes of from are not
  // written, so they stay holes.
  virtual std::error_code CopyFrom(FileHandle& from, uint64_t fromOffset, uint64_t toOffset, uint64_t n,
                                   bool skipHoles) = 0;
  // Gives this (new) file the owner, group, permissions and extended
  // attributes (ACLs among them) of original; an error when one cannot be given.
  virtual std::error_code TakeIdentityOf(FileHandle& original) = 0;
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
  // The open file, or why it cannot be opened (a file that is not a regular
  // file gives FileErrc::NotRegularFile). permissions only for CreateNew.
  virtual FileResult<std::unique_ptr<FileHandle>> Open(const std::string& path, OpenMode mode,
                                                       uint32_t permissions = 0644) = 0;
  // A file without a name in folder, that vanishes unless Link gives it one;
  // nullptr where the file system (or the layer) has no such files: the
  // caller then writes a named file.
  virtual std::unique_ptr<FileHandle> OpenUnnamed(const std::string& /*folder*/, uint32_t /*permissions*/ = 0600) {
    return nullptr;
  }
  // Gives an unnamed file the name path (which must not exist).
  virtual std::error_code Link(FileHandle& /*unnamed*/, const std::string& /*path*/) {
    return std::make_error_code(std::errc::operation_not_supported);
  }
  // Puts from in place of to, replacing it in one step.
  virtual std::error_code Replace(const std::string& from, const std::string& to) = 0;
  virtual std::error_code Remove(const std::string& path) = 0;
  // The entries of folder (see ListFolder); nullopt when it cannot be listed.
  virtual std::optional<std::vector<DirEntry>> List(const std::string& folder) { return ListFolder(folder); }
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

}  // namespace velkaro
