#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"

namespace velkaro {

std::unique_ptr<FolderNames> FolderNames::Read(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return nullptr;
  auto listing = std::make_unique<FolderNames>();
  listing->read_ = true;
  const int dirFd = dirfd(dir);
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
  while (dirent* e = readdir(dir)) {
    const size_t size = std::strlen(e->d_name);
    if (e->d_name[0] == '.' && (size == 1 || (size == 2 && e->d_name[1] == '.'))) continue;
    const EntryKind kind = KindOfEntry(dirFd, e->d_name, e->d_type);
    listing->entries_.push_back({static_cast<uint32_t>(listing->arena_.size()), static_cast<uint32_t>(size), e->d_ino,
                                 kind.isFolder, kind.isLink});
    listing->arena_.append(e->d_name, size + 1);
  }
  closedir(dir);
  return listing;
}

std::unique_ptr<FolderNames> FolderNames::List(const std::string& folder) {
  std::unique_ptr<FolderNames> listing = Read(folder);
  if (!listing) listing = std::make_unique<FolderNames>();
  listing->Index();
  return listing;
}

void FolderNames::Index() {
  if (indexed_) return;
  indexed_ = true;
  auto keyOf = [](const void* listing, int e) {
    const FolderNames& l = *static_cast<const FolderNames*>(listing);
    return NameKey{0, l.NameOf(l.entries_[e])};
  };
  names_ = NameIndex(entries_.size(), keyOf, this);
  // Slots are scattered over a table larger than the caches: hashed first,
  // each slot is fetched a few names before it is written.
  std::vector<uint32_t> hashes(entries_.size());
  for (size_t e = 0; e < entries_.size(); ++e) hashes[e] = NameIndex::Hash({0, NameOf(entries_[e])});
  constexpr size_t kAhead = 8;
  for (size_t e = 0; e < entries_.size(); ++e) {
    if (e + kAhead < entries_.size()) names_.Prefetch(hashes[e + kAhead]);
    names_.Add({0, NameOf(entries_[e])}, hashes[e], static_cast<int>(e));
  }
}

bool FolderNames::Has(std::string_view name) const {
  if (read_ && (name == "." || name == "..")) return true;
  return names_.Has({0, name});
}

}  // namespace velkaro
