#include "tags/file_head.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace velkaro {
namespace {

constexpr size_t kCopyChunk = 1 << 20;

// The file a symbolic link points to is the one to replace, not the link.
std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool WriteInPlace(TagFile& file, std::string_view newHead) {
  std::optional<std::string> read = file.Read(0, newHead.size());
  if (!read || read->size() != newHead.size()) return false;
  const std::string& old = *read;
  if (file.Handle().WriteAt(0, newHead.data(), newHead.size()) && file.Handle().Flush()) return true;
  file.Handle().WriteAt(0, old.data(), old.size());
  return false;
}

bool CopyRest(TagFile& file, FileHandle& out, uint64_t from, uint64_t size, uint64_t to) {
  std::string chunk(static_cast<size_t>(std::min<uint64_t>(kCopyChunk, size > from ? size - from : 0)), '\0');
  while (from < size) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - from));
    if (file.Handle().ReadAt(from, chunk.data(), n) != static_cast<int64_t>(n)) return false;
    if (!out.WriteAt(to, chunk.data(), n)) return false;
    from += n;
    to += n;
  }
  return true;
}

bool RewriteBeside(TagFile& file, uint64_t oldHeadSize, std::string_view newHead, uint64_t size) {
  std::string target = ResolvedPath(file.Path());
  FileLayer& layer = file.Layer();
  uint32_t permissions = file.Handle().Permissions();
  std::string temp;
  std::unique_ptr<FileHandle> out;
  for (int attempt = 0; attempt < 100 && !out; ++attempt) {
    temp = FolderOf(target) + ".velkaro-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    out = layer.Open(temp, OpenMode::CreateNew, permissions);
  }
  if (!out) return false;
  bool ok = out->WriteAt(0, newHead.data(), newHead.size()) &&
            CopyRest(file, *out, oldHeadSize, size, newHead.size()) && out->Flush();
  out.reset();
  if (!ok || !layer.Replace(temp, target)) {
    layer.Remove(temp);
    return false;
  }
  file.Reopen();
  return true;
}

}  // namespace

bool ReplaceFileHead(TagFile& file, uint64_t oldHeadSize, std::string_view newHead) {
  std::optional<uint64_t> size = file.Size();
  if (!size || !file.IsWritable() || oldHeadSize > *size) return false;
  if (newHead.size() == oldHeadSize) return oldHeadSize == 0 || WriteInPlace(file, newHead);
  return RewriteBeside(file, oldHeadSize, newHead, *size);
}

}  // namespace velkaro
