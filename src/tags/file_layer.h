#pragma once
// Every byte the tag code reads or writes goes through this interface, so
// tests can put a layer in between that fails at a chosen step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velkaro {

class FileHandle {
 public:
  virtual ~FileHandle() = default;
  virtual std::optional<uint64_t> Size() = 0;
  // Reads up to n bytes at offset; fewer at the end of the file, -1 on error.
  virtual int64_t ReadAt(uint64_t offset, char* buffer, size_t n) = 0;
  // Writes all n bytes at offset, or reports failure.
  virtual bool WriteAt(uint64_t offset, const char* data, size_t n) = 0;
  virtual bool Truncate(uint64_t size) = 0;
  // Forces what was written to the disk.
  virtual bool Flush() = 0;
  // Permission bits (as in st_mode & 07777), to give a replacement file the same.
  virtual uint32_t Permissions() = 0;
};

enum class OpenMode {
  Read,
  ReadWrite,
  CreateNew,  // read and write a file that must not exist yet
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  // nullptr when the file cannot be opened. permissions only for CreateNew.
  virtual std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode, uint32_t permissions = 0644) = 0;
  // Puts from in place of to, replacing it in one step.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& path) = 0;
};

// The real file system (POSIX calls).
FileLayer& SystemFileLayer();

}  // namespace velkaro
