#include "platform/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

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
  }
  while (dirent* e = readdir(dir)) {
    const size_t size = std::strlen(e->d_name);
    if (e->d_name[0] == '.' && (size == 1 || (size == 2 && e->d_name[1] == '.'))) continue;
    bool isFolder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      isFolder = fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    bool isLink = e->d_type == DT_LNK;
    if (e->d_type == DT_UNKNOWN) {
      struct stat st;
      isLink = fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    }
    listing->entries_.push_back(
        {static_cast<uint32_t>(listing->arena_.size()), static_cast<uint32_t>(size), isFolder, isLink});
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
  names_.Reserve(entries_.size() + 2);
  for (const Entry& e : entries_) names_.Add({0, NameOf(e)}, 0);
  if (read_) {
    names_.Add({0, "."}, 0);
    names_.Add({0, ".."}, 0);
  }
}

}  // namespace velkaro
