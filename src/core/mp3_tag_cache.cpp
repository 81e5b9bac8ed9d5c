#include "core/mp3_tag_cache.h"

#include <algorithm>
#include <ctime>

namespace velkaro {
namespace {

// File times come from a coarse clock; a second is far above its tick.
constexpr int64_t kRacySeconds = 1;

int64_t NowSeconds() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec);
}

}  // namespace

Mp3TagCache::Mp3TagCache(FileLayer& layer) : Mp3TagCache(layer, MakeInotifyWatch()) {}

Mp3TagCache::Mp3TagCache(FileLayer& layer, std::unique_ptr<FolderWatch> watch)
    : layer_(&layer), watch_(std::move(watch)) {}

Mp3TagCache::~Mp3TagCache() = default;

void Mp3TagCache::BeginPass() {
  inPass_ = true;
  ++pass_;
  if (!watch_) return;
  // Events are taken only here, before the pass reads anything: a change made
  // while a file was being read comes as an event after its entry was stored,
  // so it is dropped at the start of the next pass.
  for (FolderEvent& event : watch_->Drain()) {
    if (event.kind == FolderEvent::Kind::Overflow) {
      // Some change went unreported, even perhaps the end of a watch. Every
      // file is checked by its stamp once, under a watch set anew.
      for (auto& [path, folder] : folders_) {
        Unwatch(folder);
        for (auto& [name, entry] : folder.files) entry.watched = false;
      }
      continue;
    }
    auto it = byWatch_.find(event.watch);
    if (it == byWatch_.end()) continue;  // a watch given up before
    if (event.kind == FolderEvent::Kind::Entry) {
      for (Folder* folder : it->second) folder->files.erase(event.name);
    } else {
      // The folder was removed, moved away or unmounted: whatever is at its
      // path now is another folder.
      std::vector<Folder*> gone = it->second;
      for (Folder* folder : gone) {
        Unwatch(*folder);
        folder->files.clear();
      }
    }
  }
}

void Mp3TagCache::LookAt(Folder& folder) {
  if (folder.lookedInPass == pass_) return;
  folder.lookedInPass = pass_;
  if (!watch_) return;
  // One look per folder and pass: the watch follows the folder, not its path,
  // so a folder above renamed or replaced would leave it watching another one.
  std::optional<FileStamp> identity = StampOf(*folder.path);
  if (folder.watch >= 0) {
    if (identity && identity->device == folder.identity.device && identity->inode == folder.identity.inode) return;
    Unwatch(folder);
    folder.files.clear();
  }
  if (!identity) return;
  // Looked at before the watch is set: should the path change in between, the
  // next pass sees another folder there and starts over.
  int watch = watch_->Add(*folder.path);
  if (watch < 0) return;
  folder.watch = watch;
  folder.identity = *identity;
  byWatch_[watch].push_back(&folder);
}

void Mp3TagCache::Unwatch(Folder& folder) {
  if (folder.watch < 0) return;
  auto it = byWatch_.find(folder.watch);
  if (it != byWatch_.end()) {
    std::erase(it->second, &folder);
    if (it->second.empty()) {
      watch_->Remove(folder.watch);
      byWatch_.erase(it);
    }
  }
  folder.watch = -1;
  for (auto& [name, entry] : folder.files) entry.watched = false;
}

FolderStamps& Mp3TagCache::Stamps(Folder& folder) {
  if (!folder.stamps) folder.stamps = std::make_unique<FolderStamps>(*folder.path);
  return *folder.stamps;
}

const FileTags& Mp3TagCache::Tags(const DiskPath& folderPath, const DiskName& diskName, CodePage choice) {
  const std::string& folderName = folderPath.bytes();
  const std::string& name = diskName.bytes();
  if (choice != choice_) {
    for (auto& [path, folder] : folders_) folder.files.clear();
    choice_ = choice;
  }
  if (!inPass_) BeginPass();
  if (!lastFolder_ || *lastFolderName_ != folderName) {
    auto it = folders_.try_emplace(folderName).first;
    it->second.path = &it->first;
    lastFolderName_ = &it->first;
    lastFolder_ = &it->second;
  }
  Folder& folder = *lastFolder_;
  LookAt(folder);

  auto it = folder.files.find(name);
  if (it != folder.files.end() && it->second.watched) {
    it->second.used = true;
    return it->second.tags;
  }

  bool alone = false;
  std::optional<FileStamp> stamp = Stamps(folder).Of(name, &alone);
  // The watch is set and its events taken before this look: any later change
  // of a file that changes only through this folder comes as an event.
  const bool watched = folder.watch >= 0 && alone;
  if (stamp && it != folder.files.end() && it->second.trusted && it->second.stamp == *stamp) {
    it->second.used = true;
    it->second.watched = watched;
    return it->second.tags;
  }
  const int64_t readStart = NowSeconds();
  FileTags tags = ReadFileTags(PathInFolder(folderPath, diskName), *layer_, choice);
  if (!stamp || !tags.opened) {
    if (it != folder.files.end()) folder.files.erase(it);
    unread_ = std::move(tags);
    return unread_;
  }
  Entry& e = it != folder.files.end() ? it->second : folder.files[name];
  e.stamp = *stamp;
  e.trusted = stamp->modifiedSeconds + kRacySeconds < readStart;
  // A watched entry never compares times, so a change in the tick of the
  // reading cannot hide: it comes as an event like any other. The racy rule
  // counts only when the entry falls back to its stamp.
  e.watched = watched;
  e.used = true;
  e.tags = std::move(tags);
  return e.tags;
}

void Mp3TagCache::EndPass(bool wholeList) {
  for (auto f = folders_.begin(); f != folders_.end();) {
    f->second.stamps.reset();
    if (wholeList) {
      auto& files = f->second.files;
      for (auto it = files.begin(); it != files.end();) {
        if (!it->second.used) {
          it = files.erase(it);
        } else {
          it->second.used = false;
          ++it;
        }
      }
    }
    if (wholeList && f->second.files.empty()) {
      Unwatch(f->second);
      f = folders_.erase(f);
    } else {
      ++f;
    }
  }
  lastFolderName_ = nullptr;
  lastFolder_ = nullptr;
  inPass_ = false;
}

size_t Mp3TagCache::size() const {
  size_t n = 0;
  for (const auto& [name, folder] : folders_) n += folder.files.size();
  return n;
}

size_t Mp3TagCache::watched() const {
  size_t n = 0;
  for (const auto& [name, folder] : folders_) {
    n += static_cast<size_t>(
        std::count_if(folder.files.begin(), folder.files.end(), [](const auto& file) { return file.second.watched; }));
  }
  return n;
}

}  // namespace velkaro
