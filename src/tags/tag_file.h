#pragma once
// An MP3 file opened for tag work. The tag operations take one of these
// instead of a bare handle because a save may put a new file in the old one's
// place, after which the object reaches the new file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/file_layer.h"
#include "text/text_types.h"

namespace velkaro {

class TagFile {
 public:
  // Opens path (bytes as on disk) for reading, or for reading and writing.
  // A file that cannot be opened gives an object whose IsOpen() is false.
  TagFile(DiskPath path, OpenMode mode, FileLayer& layer = SystemFileLayer());

  bool IsOpen() const { return handle_ != nullptr; }
  // Why the file could not be opened; empty when it is open.
  std::error_code OpenError() const { return openError_; }
  bool IsWritable() const { return mode_ == OpenMode::ReadWrite; }
  const std::string& Path() const { return path_; }
  FileLayer& Layer() { return *layer_; }
  FileHandle& Handle() { return *handle_; }

  // The file's length; an error when the file is not open (why it is not) or
  // its length cannot be had.
  FileResult<uint64_t> Size();

  // Up to n bytes from offset, fewer at the end; an error when the file is
  // not open or the read fails. Never allocates more than the file holds.
  FileResult<std::string> Read(uint64_t offset, size_t n);

  // Opens the file at Path() again (after it was replaced by a new one); the
  // replaced file is closed on another thread (see CloseLater).
  void Reopen();

 private:
  std::string path_;
  OpenMode mode_;
  FileLayer* layer_;
  std::unique_ptr<FileHandle> handle_;
  std::optional<uint64_t> readOnlySize_;  // a file opened for reading keeps its length for us
  std::error_code openError_;
};

}  // namespace velkaro
