#include "platform/save_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velkaro {

void SaveBatch::NoteFileSystem(int fd, Done done) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    if (done) done(SystemError(errno));
    return;
  }
  FileSystem& fs = fileSystems_[static_cast<uint64_t>(st.st_dev)];
  if (!fs.fd) fs.fd = UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (done) fs.told.push_back(std::move(done));
}

void SaveBatch::WrittenInPlace(FileHandle& file, Done done) {
  const int fd = file.Descriptor();
  if (fd < 0) {
    // A handle without a descriptor (a test's layer) is flushed at once.
    ++flushes_;
    std::error_code e = file.Flush();
    if (done) done(e);
    return;
  }
  NoteFileSystem(fd, std::move(done));
}

void SaveBatch::PutInPlaceLater(NewFileBeside made, Done done) {
  FileResult<uint64_t> size = made.file->Size();
  waitingBytes_ += size ? *size : 0;
  const int fd = made.file->Descriptor();
  if (fd >= 0)
    NoteFileSystem(fd, {});
  else if (std::error_code e = (++flushes_, made.file->Flush())) {
    DiscardBeside(made, *layer_);
    done(e);
    return;
  }
  waiting_.emplace_back(std::move(made), std::move(done));
  if (waiting_.size() >= kMaxWaiting || waitingBytes_ >= kMaxWaitingBytes) Finish();
}

std::error_code SaveBatch::Finish() {
  // One flush for every file written so far, in place or beside.
  std::map<uint64_t, std::error_code> failedOn;
  std::error_code first;
  for (auto& [device, fs] : fileSystems_) {
    ++flushes_;
    std::error_code e = ::syncfs(fs.fd.get()) == 0 ? std::error_code() : SystemError(errno);
    for (Done& done : fs.told) done(e);
    fs.told.clear();
    if (e) failedOn[device] = e;
    if (e && !first) first = e;
  }
  // Only then the renames: none names bytes that are not on the disk.
  bool renamed = false;
  for (auto& [made, done] : waiting_) {
    std::error_code e;
    struct stat st;
    if (made.file->Descriptor() >= 0 && ::fstat(made.file->Descriptor(), &st) == 0 &&
        failedOn.count(static_cast<uint64_t>(st.st_dev)))
      e = failedOn[static_cast<uint64_t>(st.st_dev)];
    if (e)
      DiscardBeside(made, *layer_);
    else
      e = PutInPlace(made, *layer_);
    renamed = renamed || !e;
    if (e && !first) first = e;
    CloseLater(std::move(made.file));
    done(e);
  }
  waiting_.clear();
  waitingBytes_ = 0;
  // The renames themselves, once more per file system: a crash after the
  // batch reported its files written brings none of them back.
  if (renamed) {
    for (auto& [device, fs] : fileSystems_) {
      ++flushes_;
      if (::syncfs(fs.fd.get()) != 0 && !first) first = SystemError(errno);
    }
  }
  fileSystems_.clear();
  return first;
}

}  // namespace velkaro
