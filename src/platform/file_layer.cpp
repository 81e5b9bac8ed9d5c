#include "platform/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/unique_fd.h"

namespace velkaro {
namespace {

// The reason of the call that just failed.
std::error_code LastError() { return SystemError(errno); }

// Extended attributes of fd by name; nullopt when they cannot be listed.
std::optional<std::vector<std::pair<std::string, std::string>>> ExtendedAttributes(int fd) {
  std::vector<std::pair<std::string, std::string>> out;
  ssize_t size = ::flistxattr(fd, nullptr, 0);
  if (size < 0) return errno == ENOTSUP ? std::optional(out) : std::nullopt;
  std::string names(static_cast<size_t>(size), '\0');
  size = ::flistxattr(fd, names.data(), names.size());
  if (size < 0) return std::nullopt;
  names.resize(static_cast<size_t>(size));
  for (size_t at = 0; at < names.size();) {
    std::string name = names.c_str() + at;
    at += name.size() + 1;
    ssize_t n = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (n < 0) return std::nullopt;
    std::string value(static_cast<size_t>(n), '\0');
    n = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (n < 0) return std::nullopt;
    value.resize(static_cast<size_t>(n));
    out.emplace_back(std::move(name), std::move(value));
  }
  return out;
}

class PosixFileHandle final : public FileHandle {
 public:
  explicit PosixFileHandle(UniqueFd fd, std::optional<uint64_t> size = std::nullopt)
      : fd_(std::move(fd)), size_(size) {}
  int Descriptor() const override { return fd_.get(); }

  // The length is asked once and then followed through this handle's own
  // writes: a tag save asks for it at every step, and an fstat each time
  // was most of the system calls of a batch of saves. A save holds the file
  // for itself, so no other writer changes the length meanwhile.
  FileResult<uint64_t> Size() override {
    if (size_) return *size_;
    struct stat st;
    if (::fstat(fd_.get(), &st) != 0) return LastError();
    size_ = static_cast<uint64_t>(st.st_size);
    return *size_;
  }

  FileResult<size_t> ReadAt(uint64_t offset, char* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t got = ::pread(fd_.get(), buffer + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return LastError();
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

  std::error_code WriteAt(uint64_t offset, const char* data, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t put = ::pwrite(fd_.get(), data + done, n - done, static_cast<off_t>(offset + done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return LastError();
      if (put == 0) return SystemError(ENOSPC);
      done += static_cast<size_t>(put);
      Grown(offset + done);
    }
    return {};
  }

  std::error_code Truncate(uint64_t size) override {
    // A file of that length already is left alone: ftruncate would wait for
    // the disk to finish writing its last page.
    FileResult<uint64_t> now = Size();
    if (now && *now == size) return {};
    size_.reset();
    if (::ftruncate(fd_.get(), static_cast<off_t>(size)) != 0) return LastError();
    size_ = size;
    return {};
  }
  // fdatasync: a file's times are not worth a second write to the disk.
  std::error_code Flush() override { return ::fdatasync(fd_.get()) == 0 ? std::error_code() : LastError(); }

  FileResult<FileOwnership> Ownership() override {
    struct stat st;
    if (::fstat(fd_.get(), &st) != 0) return LastError();
    return FileOwnership{st.st_uid, st.st_gid, static_cast<uint32_t>(st.st_mode & 07777),
                         static_cast<uint64_t>(st.st_nlink)};
  }

  std::error_code CopyFrom(FileHandle& fromHandle, uint64_t fromOffset, uint64_t toOffset, uint64_t n,
                           bool skipHoles) override {
    auto* from = dynamic_cast<PosixFileHandle*>(&fromHandle.Real());
    if (!from) return SystemError(EINVAL);
    if (!skipHoles) return CopySpan(*from, fromOffset, toOffset, n);
    const uint64_t end = fromOffset + n;
    uint64_t at = fromOffset;
    while (at < end) {
      // Only the parts that hold data: a sparse file keeps its holes.
      off_t data = ::lseek(from->fd_.get(), static_cast<off_t>(at), SEEK_DATA);
      if (data < 0 && errno == ENXIO) break;        // only a hole up to the end
      if (data < 0) data = static_cast<off_t>(at);  // no hole support: all of it is data
      if (static_cast<uint64_t>(data) >= end) break;
      off_t hole = ::lseek(from->fd_.get(), data, SEEK_HOLE);
      uint64_t stop = hole < 0 || static_cast<uint64_t>(hole) > end ? end : static_cast<uint64_t>(hole);
      if (std::error_code e = CopySpan(*from, static_cast<uint64_t>(data),
                                       toOffset + (static_cast<uint64_t>(data) - fromOffset),
                                       stop - static_cast<uint64_t>(data)))
        return e;
      at = stop;
    }
    return {};
  }

  std::error_code TakeIdentityOf(FileHandle& originalHandle) override {
    auto* original = dynamic_cast<PosixFileHandle*>(&originalHandle.Real());
    if (!original) return SystemError(EINVAL);
    struct stat st;
    if (::fstat(original->fd_.get(), &st) != 0) return LastError();
    // Owner first: a change of owner clears the set-id bits that fchmod then puts back.
    if (::fchown(fd_.get(), st.st_uid, st.st_gid) != 0) return LastError();
    if (::fchmod(fd_.get(), st.st_mode & 07777) != 0) return LastError();
    auto attributes = ExtendedAttributes(original->fd_.get());
    if (!attributes) return LastError();
    for (const auto& [name, value] : *attributes)
      if (::fsetxattr(fd_.get(), name.c_str(), value.data(), value.size(), 0) != 0) return LastError();
    return {};
  }

 private:
  // Every copy is followed by a flush: each piece is handed to the disk as
  // soon as it is copied, so the disk writes it while the next is copied and
  // the flush waits only for the last, not for the whole file. A smaller
  // last piece leaves the flush less to wait for; much smaller ones gain no more.
  static constexpr uint64_t kPiece = uint64_t{512} << 10;

  std::error_code CopySpan(PosixFileHandle& from, uint64_t fromOffset, uint64_t toOffset, uint64_t n) {
    bool kernel = true;
    while (n > 0) {
      if (kernel) {
        loff_t in = static_cast<loff_t>(fromOffset), out = static_cast<loff_t>(toOffset);
        ssize_t done = ::copy_file_range(from.fd_.get(), &in, fd_.get(), &out, std::min(n, kPiece), 0);
        if (done > 0) {
          // Only a hint: a failed write shows in the flush.
          ::sync_file_range(fd_.get(), static_cast<off_t>(toOffset), done, SYNC_FILE_RANGE_WRITE);
          fromOffset += static_cast<uint64_t>(done);
          toOffset += static_cast<uint64_t>(done);
          Grown(toOffset);
          n -= static_cast<uint64_t>(done);
          continue;
        }
        if (done < 0 && errno == EINTR) continue;
        if (done < 0 && (errno == ENOSPC || errno == EIO || errno == EDQUOT)) return LastError();
        kernel = false;  // not across these file systems, or it ended early: copy through memory
        continue;
      }
      std::vector<char> chunk(static_cast<size_t>(std::min<uint64_t>(n, 1 << 20)));
      FileResult<size_t> got = from.ReadAt(fromOffset, chunk.data(), chunk.size());
      if (!got) return got.error();
      if (*got == 0) return SystemError(EIO);  // the source ended before the span did
      if (std::error_code e = WriteAt(toOffset, chunk.data(), *got)) return e;
      fromOffset += *got;
      toOffset += *got;
      n -= *got;
    }
    return {};
  }

  // A write that ends past the known length makes the file that long.
  void Grown(uint64_t end) {
    if (size_ && end > *size_) size_ = end;
  }

  UniqueFd fd_;
  std::optional<uint64_t> size_;  // the length, once asked (see Size)
};

class PosixFileLayer final : public FileLayer {
 public:
  static constexpr off_t kFreeLaterFrom = 256 << 10;  // smaller ones free in microseconds

  FileResult<std::unique_ptr<FileHandle>> Open(const std::string& path, OpenMode mode, uint32_t permissions) override {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (mode) {
      case OpenMode::Read:
        flags |= O_RDONLY;
        break;
      case OpenMode::ReadWrite:
        flags |= O_RDWR;
        break;
      case OpenMode::CreateNew:
        flags |= O_RDWR | O_CREAT | O_EXCL;
        break;
    }
    UniqueFd fd(::open(path.c_str(), flags, static_cast<mode_t>(permissions)));
    if (!fd) {
      const int err = errno;
      // A FIFO without a reader refuses a non-blocking open for writing with ENXIO.
      struct stat st;
      const bool special = err == ENXIO || err == EISDIR || (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
      return special ? make_error_code(FileErrc::NotRegularFile) : SystemError(err);
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return LastError();
    if (!S_ISREG(st.st_mode)) return make_error_code(FileErrc::NotRegularFile);  // a folder, FIFO or device is no MP3 file
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    // open() applies the umask; a replacement file should carry the original's bits.
    if (mode == OpenMode::CreateNew) ::fchmod(fd.get(), static_cast<mode_t>(permissions));
    // The length the check above read is the one Size gives, without asking again.
    return std::unique_ptr<FileHandle>(std::make_unique<PosixFileHandle>(std::move(fd), static_cast<uint64_t>(st.st_size)));
  }

  std::unique_ptr<FileHandle> OpenUnnamed(const std::string& folder, uint32_t permissions) override {
    UniqueFd fd(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!fd) return nullptr;  // the caller falls back to a named file
    // As for a named file: the bits asked for, whatever the umask.
    ::fchmod(fd.get(), static_cast<mode_t>(permissions));
    return std::make_unique<PosixFileHandle>(std::move(fd));
  }

  std::error_code Link(FileHandle& unnamed, const std::string& path) override {
    auto* h = dynamic_cast<PosixFileHandle*>(&unnamed.Real());
    if (!h) return SystemError(EINVAL);
    // Through /proc, which needs no privilege (AT_EMPTY_PATH would).
    std::string self = "/proc/self/fd/" + std::to_string(h->Descriptor());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) return LastError();
    return {};
  }

  std::error_code Replace(const std::string& from, const std::string& to) override {
    // The file replaced is held (O_PATH opens anything without reading it),
    // so that the rename only unlinks it and a large one is freed on
    // another thread: a big run's journal frees tens of megabytes.
    UniqueFd replaced(::open(to.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (std::rename(from.c_str(), to.c_str()) != 0) return LastError();
    struct stat st;
    if (replaced && ::fstat(replaced.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0 &&
        st.st_size >= kFreeLaterFrom)
      CloseLater(std::move(replaced));
    return {};
  }

  std::error_code Remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
  }
};

}  // namespace

FileLayer& SystemFileLayer() {
  static PosixFileLayer layer;
  return layer;
}

namespace {

// One thread, started at the first late close, closes the files in the
// order given; a run of tag saves hands it one file each without starting a
// thread each time.
class LaterCloser {
 public:
  ~LaterCloser() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
  }
  void Close(std::unique_ptr<FileHandle> closing) {
    {
      std::lock_guard lock(mutex_);
      if (!worker_.joinable()) {
        try {
          worker_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
          return;  // no thread: the file closes here, with closing
        }
      }
      pending_.push_back(std::move(closing));
    }
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty() && !closing_; });
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;  // stopping, nothing left
      std::unique_ptr<FileHandle> next = std::move(pending_.front());
      pending_.pop_front();
      closing_ = true;
      lock.unlock();
      next.reset();
      lock.lock();
      closing_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<FileHandle>> pending_;
  bool closing_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

LaterCloser& Closer() {
  static LaterCloser closer;
  return closer;
}

}  // namespace

void CloseLater(std::unique_ptr<FileHandle> file) {
  if (file) Closer().Close(std::move(file));
}

void CloseLater(UniqueFd fd) {
  if (fd) Closer().Close(std::make_unique<PosixFileHandle>(std::move(fd)));
}

void WaitForLaterCloses() { Closer().Wait(); }

}  // namespace velkaro
