#include "tags/tag_file.h"

#include <algorithm>

namespace velkaro {

TagFile::TagFile(std::string path, OpenMode mode, FileLayer& layer)
    : path_(std::move(path)), mode_(mode), layer_(&layer), handle_(layer.Open(path_, mode)) {}

std::optional<uint64_t> TagFile::Size() {
  if (!handle_) return std::nullopt;
  return handle_->Size();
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

void TagFile::Reopen() { handle_ = layer_->Open(path_, mode_); }

}  // namespace velkaro
