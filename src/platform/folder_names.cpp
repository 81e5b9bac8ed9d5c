#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/file_system.h"
#include "platform/folder_entries.h"
#include "platform/unique_fd.h"

namespace velkaro {
namespace {

// Below the size at which the allocator maps a block on its own.
constexpr size_t kSmallRoom = 128 * 1024;

// The last 0 to 7 bytes of a name as one number: two loads of fixed size,
// overlapping where the bytes are fewer. A copy of variable length would be
// a call, and a checked one in a fortified build, for every name asked.
uint64_t TailOf(const char* p, size_t n) {
  if (n >= 4) {
    uint32_t low, high;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    return low | (uint64_t{high} << 32);
  }
  if (n == 0) return 0;
  const auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
  return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

}  // namespace

std::unique_ptr<FolderNames> FolderNames::Read(const std::string& folder) {
  // Read with getdents64 into a buffer on the stack: opendir would allocate
  // a buffer and stat the folder once more for each folder listed.
  const UniqueFd fd(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return nullptr;
  auto listing = std::make_unique<FolderNames>();
  listing->read_ = true;
  const int dirFd = fd.get();
  struct stat self;
  if (fstat(dirFd, &self) == 0) {
    listing->device_ = static_cast<uint64_t>(self.st_dev);
    listing->inode_ = static_cast<uint64_t>(self.st_ino);
    // A folder's size on disk bounds its names' bytes and count on most file
    // systems: room reserved up front is never copied, and pages the names
    // do not reach are never touched.
    const size_t room = std::min<size_t>(static_cast<size_t>(std::max<off_t>(self.st_size, 0)), size_t{64} << 20);
    listing->arena_.reserve(room);
    listing->entries_.reserve(room / 12);
  }
  FolderNames& l = *listing;
  ForEachFolderEntry(dirFd, [&](std::string_view name, uint64_t inode, unsigned char type) {
    const EntryKind kind = KindOfEntry(dirFd, name.data(), type);
    l.entries_.push_back({static_cast<uint32_t>(l.arena_.size()), static_cast<uint32_t>(name.size()), inode,
                          kind.isFolder, kind.isLink});
    l.arena_.append(name.data(), name.size() + 1);
  });
  // A small folder's room lies in the heap, where the pages it did not use
  // are touched by whatever comes next: give it back. Large room is a mapping
  // of its own whose unused pages cost nothing.
  if (listing->entries_.capacity() * sizeof(Entry) < kSmallRoom) listing->entries_.shrink_to_fit();
  if (listing->arena_.capacity() < kSmallRoom) listing->arena_.shrink_to_fit();
  return listing;
}

std::unique_ptr<FolderNames> FolderNames::List(const std::string& folder) {
  std::unique_ptr<FolderNames> listing = Read(folder);
  if (!listing) listing = std::make_unique<FolderNames>();
  listing->Index();
  return listing;
}

uint32_t FolderNames::Hash(std::string_view name) {
  // Eight bytes at a time, each step mixed by a multiplication; the last
  // mix spreads every byte over the bits the table's mask keeps.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  }
  h = (h ^ TailOf(name.data() + i, name.size() - i)) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 32;
  return static_cast<uint32_t>(h);
}

void FolderNames::Index() {
  if (indexed_) return;
  indexed_ = true;
  // At most half full, so probe runs stay short.
  slots_.assign(std::bit_ceil(std::max<size_t>(16, entries_.size() * 2)), Slot{});
  const size_t mask = slots_.size() - 1;
  // Slots are scattered over a table larger than the caches: hashed first,
  // each slot is fetched a few names before it is written.
  std::vector<uint32_t> hashes(entries_.size());
  for (size_t e = 0; e < entries_.size(); ++e) hashes[e] = Hash(NameOf(entries_[e]));
  constexpr size_t kAhead = 8;
  for (size_t e = 0; e < entries_.size(); ++e) {
    if (e + kAhead < entries_.size()) __builtin_prefetch(&slots_[hashes[e + kAhead] & mask], 1);
    const uint32_t hash = hashes[e];
    size_t i = hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;  // names in a folder are distinct
    slots_[i] = {hash, static_cast<uint32_t>(e + 1)};
  }
}

bool FolderNames::Has(std::string_view name) const {
  if (read_ && (name == "." || name == "..")) return true;
  if (entries_.empty() || slots_.empty()) return false;  // a missing or empty folder: nothing to hash
  const uint32_t hash = Hash(name);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.entry == 0) return false;
    if (s.hash == hash && NameOf(entries_[s.entry - 1]) == name) return true;
  }
}

}  // namespace velkaro
