#include "tags/tag_file.h"

#include <algorithm>
#include <cerrno>

namespace velkaro {

TagFile::TagFile(std::string path, OpenMode mode, FileLayer& layer)
    : path_(std::move(path)), mode_(mode), layer_(&layer) {
  errno = 0;
  handle_ = layer.Open(path_, mode);
  if (!handle_) openError_ = errno != 0 ? errno : EIO;
}

std::optional<uint64_t> TagFile::Size() {
  if (!handle_) return std::nullopt;
  // Reading both tags asks for the length several times; one fstat does for a
  // file we do not write (the naming rule reads thousands per keystroke).
  if (mode_ != OpenMode::Read) return handle_->Size();
  if (!readOnlySize_) readOnlySize_ = handle_->Size();
  return readOnlySize_;
}

std::optional<std::string> TagFile::Read(uint64_t offset, size_t n) {
  std::optional<uint64_t> size = Size();
  if (!size) return std::nullopt;
  if (offset >= *size) return std::string();
  n = static_cast<size_t>(std::min<uint64_t>(n, *size - offset));
  std::string out(n, '\0');
  int64_t got = handle_->ReadAt(offset, out.data(), n);
  if (got < 0) return std::nullopt;
  out.resize(static_cast<size_t>(got));
  return out;
}

void TagFile::Reopen() {
  // The replaced file's last close frees it: on another thread, nobody waits
  // for it, and only once the new file is open, which the freeing would slow.
  std::unique_ptr<FileHandle> replaced = std::move(handle_);
  handle_ = layer_->Open(path_, mode_);
  CloseLater(std::move(replaced));
  readOnlySize_.reset();
}

}  // namespace velkaro
