#pragma once
// An MP3 file opened for tag work. The tag operations take one of these
// instead of a bare handle because a save may put a new file in the old one's
// place, after which the object reaches the new file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_layer.h"
#include "platform/save_batch.h"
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
  // The handle, for writing: what Read kept is forgotten.
  FileHandle& Handle() {
    kept_.clear();
    return *handle_;
  }

  // The file's length; an error when the file is not open (why it is not) or
  // its length cannot be had.
  FileResult<uint64_t> Size();

  // Up to n bytes from offset, fewer at the end; an error when the file is
  // not open or the read fails. Never allocates more than the file holds.
  // A file opened for writing keeps the last blocks read until it is written
  // (see Handle): a save reads the tags, then the same blocks again to
  // replace them, and need not ask the disk twice.
  FileResult<std::string> Read(uint64_t offset, size_t n);

  // Opens the file at Path() again (after it was replaced by a new one); the
  // replaced file is closed on another thread (see CloseLater).
  void Reopen();

  // Saves through this file join batch: bytes written in place are flushed
  // with the batch, and a new file that takes the file's place is put there
  // when the batch flushes, after which this object is closed (so such a
  // save must be the file's last in the batch). done hears how it ended.
  void JoinBatch(SaveBatch& batch, SaveBatch::Done done) {
    batch_ = &batch;
    batchDone_ = std::move(done);
  }
  SaveBatch* Batch() const { return batch_; }
  // The new file that takes this file's place goes to the batch; this object closes.
  void PutInPlaceWithBatch(NewFileBeside made);
  // Whatever was written in place waits for the batch's flush; call once the
  // file's saves are done (nothing when it has no batch, or was handed over).
  void EndBatchedSaves();

 private:
  std::string path_;
  OpenMode mode_;
  FileLayer* layer_;
  std::unique_ptr<FileHandle> handle_;
  std::optional<uint64_t> readOnlySize_;  // a file opened for reading keeps its length for us
  struct KeptBlock {
    uint64_t offset;
    std::string bytes;
  };
  std::vector<KeptBlock> kept_;  // the last blocks read, for a file opened for writing
  std::error_code openError_;
  SaveBatch* batch_ = nullptr;
  SaveBatch::Done batchDone_;
};

}  // namespace velkaro
