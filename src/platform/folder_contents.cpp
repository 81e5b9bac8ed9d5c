#include "platform/folder_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro {
namespace {

// Below this many names a lookup each is cheaper than listing a large folder.
constexpr int kLookupsBeforeListing = 64;
// A lookup costs about as much as indexing this many names of a listing at
// hand: a check that asks about more than that share of a listing indexes it
// at once.
constexpr size_t kIndexedNamesPerLookup = 8;

}  // namespace

bool DiskFolderContents::Has(const std::string& folder, std::string_view name) {
  struct stat st;
  std::string path = folder.empty() ? "./" : folder;
  return lstat(path.append(name).c_str(), &st) == 0;
}

ListedFolderContents::ListedFolderContents(std::unique_ptr<FolderWatch> watch) : watch_(std::move(watch)) {}

ListedFolderContents::~ListedFolderContents() {
  for (auto& [path, folder] : folders_) Forget(folder);
}

void ListedFolderContents::Forget(Folder& folder) {
  if (folder.fd >= 0) close(folder.fd);
  folder.fd = -1;
  if (folder.watch >= 0 && watch_) watch_->Remove(folder.watch);
  folder.watch = -1;
  folder.names.reset();
}

void ListedFolderContents::BeginCheck() {
  lastPath_ = nullptr;
  last_ = nullptr;
  // Folders the last check did not ask about are let go: the list moved on.
  for (auto it = folders_.begin(); it != folders_.end();) {
    Folder& folder = it->second;
    if (folder.kept) {
      folder.kept = false;
      ++it;
      continue;
    }
    if (!folder.checked) {
      Forget(folder);
      it = folders_.erase(it);
      continue;
    }
    if (folder.fd >= 0) close(folder.fd);
    folder.fd = -1;
    folder.lookups = 0;
    folder.checked = false;
    // A listing no watch vouches for is as old as the check that took it.
    if (folder.watch < 0) folder.names.reset();
    ++it;
  }
  if (!watch_) return;
  for (const FolderEvent& event : watch_->Drain()) {
    for (auto& [path, folder] : folders_) {
      if (event.kind != FolderEvent::Kind::Overflow && folder.watch != event.watch) continue;
      folder.names.reset();
      // The watch of a removed or moved folder is over; the path is watched
      // afresh when it is listed again.
      if (event.kind == FolderEvent::Kind::Folder) folder.watch = -1;
    }
  }
}

ListedFolderContents::Folder& ListedFolderContents::Enter(const std::string& path) {
  if (last_ && *lastPath_ == path) return *last_;
  auto it = folders_.try_emplace(path).first;
  Folder& folder = it->second;
  if (!folder.checked) {
    folder.checked = true;
    // Another folder put where the watched one was is not the watched one.
    std::optional<FileStamp> identity = StampOf(path.empty() ? "./" : path);
    if (folder.names &&
        (!identity || identity->device != folder.identity.device || identity->inode != folder.identity.inode))
      folder.names.reset();
  }
  lastPath_ = &it->first;
  last_ = &folder;
  return folder;
}

void ListedFolderContents::Keep(const std::string& path, std::unique_ptr<FolderNames> names) {
  lastPath_ = nullptr;
  last_ = nullptr;
  Folder& folder = folders_[path];
  Forget(folder);
  folder = Folder{};
  folder.identity.device = names->device();
  folder.identity.inode = names->inode();
  folder.names = std::move(names);
  folder.kept = true;
}

void ListedFolderContents::List(const std::string& path, Folder& folder) {
  const std::string where = path.empty() ? "./" : path;
  // Watched before it is listed, so that no change after the listing goes unreported.
  if (watch_ && folder.watch < 0) folder.watch = watch_->Add(where);
  std::optional<FileStamp> identity = StampOf(where);
  folder.names = FolderNames::List(where);
  if (identity)
    folder.identity = *identity;
  else
    folder.watch = folder.watch >= 0 && watch_ ? (watch_->Remove(folder.watch), -1) : -1;
}

void ListedFolderContents::WillAsk(const std::string& path, size_t names) {
  Folder& folder = Enter(path);
  if (folder.names && !folder.names->indexed() && names * kIndexedNamesPerLookup >= folder.names->size())
    folder.names->Index();
  if (!folder.names && names > static_cast<size_t>(kLookupsBeforeListing)) List(path, folder);
}

bool ListedFolderContents::Has(const std::string& path, std::string_view name) {
  Folder& folder = Enter(path);
  // A listing handed over is indexed only when enough names are asked.
  if (folder.names && !folder.names->indexed() && ++folder.lookups > kLookupsBeforeListing) folder.names->Index();
  if (!folder.names && ++folder.lookups > kLookupsBeforeListing) List(path, folder);
  if (folder.names && folder.names->indexed()) return folder.names->Has(name);
  if (folder.fd < 0) folder.fd = open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder.fd < 0) return false;
  ++lookups_;
  struct stat st;
  return fstatat(folder.fd, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void ListedFolderContents::Prefetch(const std::string& path, std::string_view name) {
  Folder& folder = Enter(path);
  if (folder.names && folder.names->indexed()) folder.names->Prefetch(name);
}

size_t ListedFolderContents::listed() const {
  size_t n = 0;
  for (const auto& [path, folder] : folders_) n += folder.names != nullptr;
  return n;
}

}  // namespace velkaro
