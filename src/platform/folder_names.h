#pragma once
// The names in a folder, listed once: with tens of thousands of names to ask
// about, one listing beats a lookup per name. A scan that lists a folder in
// order hands its listing on, so the folder is read once for both.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

class FolderNames {
 public:
  struct Entry {
    uint32_t offset;  // into the arena
    uint32_t size;
    uint64_t inode;  // as the listing gives it (0: not given)
    bool isFolder;   // a folder, or a symbolic link to one
    bool isLink;     // a symbolic link (to anything)
  };

  FolderNames() = default;
  FolderNames(const FolderNames&) = delete;  // the index holds views into arena_
  FolderNames& operator=(const FolderNames&) = delete;

  // Every entry of folder (ends with "/") with its kind, "." and ".." left
  // out, not yet indexed; nullptr for a folder that cannot be read.
  static std::unique_ptr<FolderNames> Read(const std::string& folder);

  // The names of folder as they are now, indexed; an empty set for a folder
  // that cannot be read.
  static std::unique_ptr<FolderNames> List(const std::string& folder);

  const std::vector<Entry>& entries() const { return entries_; }
  std::string_view NameOf(const Entry& e) const { return {arena_.data() + e.offset, e.size}; }
  // The folder's device and inode when it was read.
  uint64_t device() const { return device_; }
  uint64_t inode() const { return inode_; }

  // Makes Has answer: "." and ".." included, as a lookup on disk finds them.
  void Index();
  bool indexed() const { return indexed_; }
  bool Has(std::string_view name) const;
  // A hint that name is asked next but a few: its slot is fetched.
  void Prefetch(std::string_view name) const {
    if (!entries_.empty() && !slots_.empty()) __builtin_prefetch(&slots_[Hash(name) & (slots_.size() - 1)]);
  }
  size_t size() const { return entries_.size(); }

  // The hash the index keeps of a name; others that index names use it too.
  static uint32_t Hash(std::string_view name);

 private:
  // The index is a table of slots over the entries themselves: nothing is
  // copied, and one table is all a lookup walks before comparing names.
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = 0;  // entry number + 1; 0: empty
  };

  std::string arena_;  // the names, each followed by a NUL
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  bool read_ = false;  // else an empty set: the folder could not be read
  bool indexed_ = false;
};

}  // namespace velkaro
