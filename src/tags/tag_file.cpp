#include "tags/tag_file.h"

#include <algorithm>

#include "platform/path_split.h"
#include "platform/replace_beside.h"

namespace velkaro {

TagFile::TagFile(DiskPath path, OpenMode mode, FileLayer& layer)
    : path_(std::move(path).bytes()), mode_(mode), layer_(&layer) {
  // What a killed save left in this folder goes before this program writes there again.
  if (mode != OpenMode::Read) RemoveLeftoversOfDeadWriters(layer, std::string(SplitPath(path_).folder));
  FileResult<std::unique_ptr<FileHandle>> opened = layer.Open(path_, mode);
  if (opened)
    handle_ = std::move(*opened);
  else
    openError_ = opened.error();
}

FileResult<uint64_t> TagFile::Size() {
  if (!handle_) return openError_ ? openError_ : std::make_error_code(std::errc::bad_file_descriptor);
  // Reading both tags asks for the length several times; one fstat does for a
  // file we do not write (the naming rule reads thousands per keystroke).
  if (mode_ != OpenMode::Read) return handle_->Size();
  if (!readOnlySize_) {
    FileResult<uint64_t> size = handle_->Size();
    if (!size) return size;
    readOnlySize_ = *size;
  }
  return *readOnlySize_;
}

FileResult<std::string> TagFile::Read(uint64_t offset, size_t n) {
  FileResult<uint64_t> size = Size();
  if (!size) return size.error();
  if (offset >= *size) return std::string();
  n = static_cast<size_t>(std::min<uint64_t>(n, *size - offset));
  for (const KeptBlock& k : kept_)
    if (offset >= k.offset && offset + n <= k.offset + k.bytes.size()) return k.bytes.substr(offset - k.offset, n);
  std::string out(n, '\0');
  FileResult<size_t> got = handle_->ReadAt(offset, out.data(), n);
  if (!got) return got.error();
  out.resize(*got);
  if (mode_ != OpenMode::Read) {
    constexpr size_t kKeptBlocks = 2;  // the start (ID3v2) and the end (ID3v1)
    if (kept_.size() == kKeptBlocks) kept_.erase(kept_.begin());
    kept_.push_back({offset, out});
  }
  return out;
}

void TagFile::Reopen() {
  // The replaced file's last close frees it: on another thread, nobody waits
  // for it, and only once the new file is open, which the freeing would slow.
  std::unique_ptr<FileHandle> replaced = std::move(handle_);
  FileResult<std::unique_ptr<FileHandle>> opened = layer_->Open(path_, mode_);
  if (opened)
    handle_ = std::move(*opened);
  else
    openError_ = opened.error();
  CloseLater(std::move(replaced));
  readOnlySize_.reset();
  kept_.clear();
}

void TagFile::PutInPlaceWithBatch(NewFileBeside made) {
  batch_->PutInPlaceLater(std::move(made), batchDone_);
  CloseLater(std::move(handle_));
  openError_ = std::make_error_code(std::errc::bad_file_descriptor);
  batch_ = nullptr;
}

void TagFile::EndBatchedSaves() {
  if (batch_ && handle_) batch_->WrittenInPlace(*handle_, batchDone_);
  batch_ = nullptr;
}

}  // namespace velkaro
