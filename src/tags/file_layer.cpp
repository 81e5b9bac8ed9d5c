/*
 * Implements FileLayer with POSIX calls. Each PosixFileHandle owns one descriptor and closes it
 * when destroyed. PosixFileLayer opens only regular files, and it renames and unlinks. Reads and
 * writes are positional, so no file offset is shared between calls.
 */
#include "tags/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace velkaro {
namespace {

class PosixFileHandle final : public FileHandle {
 public:
  explicit PosixFileHandle(int fd) : fd_(fd) {}
  ~PosixFileHandle() override { ::close(fd_); }

  std::optional<uint64_t> Size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
  }

  // Loops until n bytes are read or the file ends, retrying reads interrupted by a signal; a short
  // count means the end of the file.
  int64_t ReadAt(uint64_t offset, char* buffer, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t got = ::pread(fd_, buffer + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
  }

  bool WriteAt(uint64_t offset, const char* data, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t put = ::pwrite(fd_, data + done, n - done, static_cast<off_t>(offset + done));
      if (put < 0 && errno == EINTR) continue;
      // A write of zero bytes also fails, so the loop cannot spin without progress.
      if (put <= 0) return false;
      done += static_cast<size_t>(put);
    }
    return true;
  }

  bool Truncate(uint64_t size) override { return ::ftruncate(fd_, static_cast<off_t>(size)) == 0; }
  bool Flush() override { return ::fsync(fd_) == 0; }

  uint32_t Permissions() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return 0644;
    return st.st_mode & 07777;
  }

 private:
  int fd_;
};

class PosixFileLayer final : public FileLayer {
 public:
  std::unique_ptr<FileHandle> Open(const std::string& path, OpenMode mode, uint32_t permissions) override {
    // O_CLOEXEC keeps the descriptor out of any program started later.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::Read: flags |= O_RDONLY; break;
      case OpenMode::ReadWrite: flags |= O_RDWR; break;
      // O_EXCL makes the open fail when the path already exists, so an existing file is never
      // taken over.
      case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    }
    int fd = ::open(path.c_str(), flags, static_cast<mode_t>(permissions));
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // a folder or a device is no MP3 file
      ::close(fd);
      return nullptr;
    }
    // open() applies the umask; a replacement file should carry the original's bits.
    if (mode == OpenMode::CreateNew) ::fchmod(fd, static_cast<mode_t>(permissions));
    return std::make_unique<PosixFileHandle>(fd);
  }

  bool Replace(const std::string& from, const std::string& to) override {
    // rename replaces the target in one step only within one file system; across file systems it
    // fails.
    return std::rename(from.c_str(), to.c_str()) == 0;
  }

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
};

}  // namespace

FileLayer& SystemFileLayer() {
  // One layer serves the whole process, made on first use.
  static PosixFileLayer layer;
  return layer;
}

}  // namespace velkaro
