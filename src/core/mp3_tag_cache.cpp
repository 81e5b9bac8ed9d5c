#include "core/mp3_tag_cache.h"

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

const FileTags& Mp3TagCache::Tags(const std::string& folderName, const std::string& name) {
  if (!lastFolder_ || *lastFolderName_ != folderName) {
    auto it = folders_.try_emplace(folderName).first;
    lastFolderName_ = &it->first;
    lastFolder_ = &it->second;
  }
  Folder& folder = *lastFolder_;
  if (!folder.stamps) folder.stamps = std::make_unique<FolderStamps>(folderName);

  std::optional<FileStamp> stamp = folder.stamps->Of(name);
  auto it = folder.files.find(name);
  if (stamp && it != folder.files.end() && it->second.trusted && it->second.stamp == *stamp) {
    it->second.used = true;
    return it->second.tags;
  }
  const int64_t readStart = NowSeconds();
  FileTags tags = ReadFileTags(folderName + name, *layer_);
  if (!stamp || !tags.opened) {
    if (it != folder.files.end()) folder.files.erase(it);
    unread_ = std::move(tags);
    return unread_;
  }
  Entry& e = it != folder.files.end() ? it->second : folder.files[name];
  e.stamp = *stamp;
  e.trusted = stamp->modifiedSeconds + kRacySeconds < readStart;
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
    f = wholeList && f->second.files.empty() ? folders_.erase(f) : std::next(f);
  }
  lastFolderName_ = nullptr;
  lastFolder_ = nullptr;
}

size_t Mp3TagCache::size() const {
  size_t n = 0;
  for (const auto& [name, folder] : folders_) n += folder.files.size();
  return n;
}

}  // namespace velkaro
