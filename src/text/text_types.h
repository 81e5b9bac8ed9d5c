#pragma once
// The program meets three encodings: bytes as the file system has them, its
// own text (GB18030) and UTF-8 at the window's and the command line's edges.
// Each has its own type, so a name on disk cannot pass for a text by mistake:
// they convert only through the named functions (platform/codepage.h,
// platform/disk_name_text.h). Each is a std::string underneath, as cheap to
// move, with no check of its bytes: the type says what they are meant to be.
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace velkaro {

template <typename Tag>
class EncodedBytes {
 public:
  EncodedBytes() = default;
  explicit EncodedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  explicit EncodedBytes(std::string_view bytes) : bytes_(bytes) {}
  explicit EncodedBytes(const char* bytes) : bytes_(bytes) {}

  const std::string& bytes() const& { return bytes_; }
  std::string bytes() && { return std::move(bytes_); }
  std::string_view view() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }
  size_t size() const { return bytes_.size(); }

  // Both sides in the same encoding, so plain byte order.
  bool operator==(const EncodedBytes&) const = default;
  auto operator<=>(const EncodedBytes&) const = default;

 protected:
  std::string bytes_;
};

// A file name (no "/") as the file system has it: usually UTF-8, sometimes the
// bytes of an old code page, sometimes bytes of no encoding at all.
class DiskName : public EncodedBytes<DiskName> {
 public:
  using EncodedBytes::EncodedBytes;
  // Fills the name anew, keeping its buffer: for loops over many names.
  void Assign(std::string_view bytes) { bytes_.assign(bytes); }
};

// A path as the file system has it; a folder ends with "/".
class DiskPath : public EncodedBytes<DiskPath> {
 public:
  using EncodedBytes::EncodedBytes;
  bool IsFolder() const { return !bytes_.empty() && bytes_.back() == '/'; }
};

// The program's own text: GB18030 bytes.
class Gb18030 : public EncodedBytes<Gb18030> {
 public:
  using EncodedBytes::EncodedBytes;
};

// Text as the window system and the command line speak it.
class Utf8 : public EncodedBytes<Utf8> {
 public:
  using EncodedBytes::EncodedBytes;
};

// The file name inside folder (which ends with "/").
inline DiskPath PathInFolder(const DiskPath& folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + name.size());
  path.append(folder.view()).append(name);
  return DiskPath(std::move(path));
}
inline DiskPath PathInFolder(const DiskPath& folder, const DiskName& name) { return PathInFolder(folder, name.view()); }

struct BytesHash {
  template <typename Tag>
  size_t operator()(const EncodedBytes<Tag>& v) const noexcept {
    return std::hash<std::string_view>()(v.view());
  }
};

}  // namespace velkaro

// Hashed as their bytes, for maps keyed by them.
template <>
struct std::hash<velkaro::DiskName> : velkaro::BytesHash {};
template <>
struct std::hash<velkaro::DiskPath> : velkaro::BytesHash {};
template <>
struct std::hash<velkaro::Gb18030> : velkaro::BytesHash {};
template <>
struct std::hash<velkaro::Utf8> : velkaro::BytesHash {};
