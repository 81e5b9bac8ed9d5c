#include "platform/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace velkaro {
namespace {

// What changes when an entry is added, removed or renamed in a folder.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FolderStamp& o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

bool StampOf(const std::string& folder, FolderStamp& stamp) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  return true;
}

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// Every change of the entries sets the folder's change time, but from a
// coarse clock: a change in the same tick as an earlier one can leave it as it
// was. A listing is kept only when it began a clear margin after the last
// change; file systems that keep whole seconds (or two, FAT) get a wider one.
bool ListedWellAfter(const timespec& changed, const timespec& listed) {
  const int64_t margin = changed.tv_nsec == 0 ? 2'000'000'000 : 50'000'000;
  return Nanoseconds(listed) - Nanoseconds(changed) > margin;
}

struct Kept {
  FolderStamp stamp;
  std::shared_ptr<const FolderNames> names;
};

// A few folders are enough: a list seldom spans more, and each listing can be large.
constexpr size_t kKeptFolders = 8;

std::mutex keptMutex;
std::map<std::string, Kept> kept;

}  // namespace

std::shared_ptr<const FolderNames> FolderNames::Of(const std::string& folder) {
  FolderStamp stamp;
  const bool readable = StampOf(folder, stamp);
  {
    std::lock_guard lock(keptMutex);
    auto it = kept.find(folder);
    if (it != kept.end()) {
      if (readable && it->second.stamp == stamp) return it->second.names;
      kept.erase(it);
    }
  }
  auto listing = std::make_shared<FolderNames>();
  if (!readable) return listing;

  timespec start;
  clock_gettime(CLOCK_REALTIME, &start);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return listing;
  std::vector<size_t> offsets;
  while (dirent* e = readdir(dir)) {
    offsets.push_back(listing->arena_.size());
    listing->arena_.append(e->d_name, std::strlen(e->d_name) + 1);
  }
  closedir(dir);
  listing->names_.Reserve(offsets.size());
  for (size_t offset : offsets) listing->names_.Add({0, listing->arena_.c_str() + offset}, 0);
  listing->count_ = offsets.size();

  FolderStamp after;
  const bool settled = StampOf(folder, after) && after == stamp && ListedWellAfter(stamp.changed, start);
  if (settled) {
    std::lock_guard lock(keptMutex);
    if (kept.size() >= kKeptFolders) kept.erase(kept.begin());
    kept[folder] = {stamp, listing};
  }
  return listing;
}

}  // namespace velkaro
