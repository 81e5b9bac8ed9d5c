#pragma once
// Many saves that reach the disk together. Each file is still written so
// that a kill at any moment leaves it old or new; what a batch saves is the
// waits for the disk: a flush per file (thousands for tags from names) becomes
// one per file system for the whole batch.
//
// Why the order below keeps every file old or new, even across a power cut:
//  - a file whose new bytes fit in place is written in place and not
//    flushed; its bytes reach the disk with the one flush at the end;
//  - a file that must grow is written whole beside the old one, unnamed, and
//    held open; it is put in place only after the flush that covers it, so
//    no rename can reach the disk before the bytes it names. The renames are
//    then flushed once more (the folders), before the batch reports success.
// New files held open cost a descriptor and their room on the disk until
// they are put in place, so a batch puts them in place (and flushes) every
// kMaxWaiting files or kMaxWaitingBytes bytes: a batch of small in-place
// saves flushes once, one of many growing saves a few times.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_layer.h"
#include "platform/replace_beside.h"
#include "platform/unique_fd.h"

namespace velkaro {

class SaveBatch {
 public:
  // Told once the file's save is on the disk (an empty error) or has failed.
  using Done = std::function<void(std::error_code)>;

  static constexpr size_t kMaxWaiting = 64;
  static constexpr uint64_t kMaxWaitingBytes = uint64_t{512} << 20;

  explicit SaveBatch(FileLayer& layer = SystemFileLayer()) : layer_(&layer) {}
  ~SaveBatch() { Finish(); }
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  // file was written in place: flushed with the batch. done (optional) hears
  // of a failed flush.
  void WrittenInPlace(FileHandle& file, Done done = {});
  // A new file, written and not flushed, to put in place after the flush.
  void PutInPlaceLater(NewFileBeside made, Done done);
  // Flushes what the batch holds, puts the new files in place and flushes
  // their folders; returns the first error met. The batch can be used again.
  std::error_code Finish();

  // How many flushes (syncfs, fdatasync, fsync) the batch has made.
  int flushes() const { return flushes_; }

 private:
  struct FileSystem {
    UniqueFd fd;             // a descriptor on it, for syncfs
    std::vector<Done> told;  // in-place saves on it waiting for the flush
  };
  void NoteFileSystem(int fd, Done done);

  FileLayer* layer_;
  std::map<uint64_t, FileSystem> fileSystems_;  // by device
  std::vector<std::pair<NewFileBeside, Done>> waiting_;
  uint64_t waitingBytes_ = 0;
  int flushes_ = 0;
};

}  // namespace velkaro
