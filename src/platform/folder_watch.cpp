#include "platform/folder_watch.h"
#include "platform/unique_fd.h"

#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velkaro {
namespace {

// Everything that can change what a file of the folder holds or which file a
// name stands for. IN_UNMOUNT, IN_IGNORED and IN_Q_OVERFLOW always come.
constexpr uint32_t kEntryEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE;
constexpr uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

class InotifyWatch : public FolderWatch {
 public:
  InotifyWatch(UniqueFd fd, std::function<bool(const std::string&)> trusted)
      : fd_(std::move(fd)), trusted_(std::move(trusted)) {}

  int Add(const std::string& folder) override {
    if (!trusted_(folder)) return -1;
    // IN_ONLYDIR: a folder replaced by a link to a file is no folder to watch.
    int wd = inotify_add_watch(fd_.get(), folder.c_str(), kEntryEvents | kFolderEvents | IN_ONLYDIR);
    return wd >= 0 ? wd : -1;
  }

  void Remove(int watch) override { inotify_rm_watch(fd_.get(), watch); }

  std::vector<FolderEvent> Drain() override {
    std::vector<FolderEvent> events;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      ssize_t n = read(fd_.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // EAGAIN: nothing more
      std::vector<FolderEvent> more = ParseInotifyEvents(buffer, static_cast<size_t>(n));
      events.insert(events.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return events;
  }

 private:
  UniqueFd fd_;
  std::function<bool(const std::string&)> trusted_;
};

}  // namespace

bool IsLocalFileSystemType(long type) {
  switch (static_cast<unsigned long>(type) & 0xFFFFFFFFul) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0xF2F52010:  // f2fs
    case 0x4D44:      // vfat
    case 0x2011BAB0:  // exfat
      return true;
    default:
      // NFS, SMB/CIFS, FUSE (sshfs, ntfs-3g...), overlay (its lower layers
      // change unseen) and whatever we do not know.
      return false;
  }
}

bool IsOnLocalFileSystem(const std::string& folder) {
  struct statfs fs;
  if (statfs(folder.c_str(), &fs) != 0) return false;
  return IsLocalFileSystemType(static_cast<long>(fs.f_type));
}

std::unique_ptr<FolderWatch> MakeInotifyWatch(std::function<bool(const std::string& folder)> trusted) {
  UniqueFd fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!fd) return nullptr;
  return std::make_unique<InotifyWatch>(std::move(fd), std::move(trusted));
}

std::vector<FolderEvent> ParseInotifyEvents(const char* data, size_t size) {
  std::vector<FolderEvent> events;
  size_t at = 0;
  while (size - at >= sizeof(inotify_event)) {
    inotify_event head;
    std::memcpy(&head, data + at, sizeof head);
    if (size - at - sizeof head < head.len) break;
    const char* name = data + at + sizeof head;
    at += sizeof head + head.len;

    FolderEvent e;
    e.watch = head.wd;
    if (head.mask & IN_Q_OVERFLOW) {
      e.kind = FolderEvent::Kind::Overflow;
      e.watch = -1;
    } else if (head.mask & kFolderEvents) {
      e.kind = FolderEvent::Kind::Folder;
    } else if (head.len > 0) {
      e.kind = FolderEvent::Kind::Entry;
      e.name.assign(name, strnlen(name, head.len));  // padded with NULs
    } else {
      continue;  // the folder's own times or rights: no file of it changed
    }
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace velkaro
