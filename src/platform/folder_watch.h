#pragma once
// Tells which entries of a folder changed since the last look, so that what
// was read from a file can be kept without asking the disk about it again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkaro {

struct FolderEvent {
  enum class Kind {
    Entry,     // the named entry was written, changed, made, moved or removed
    Folder,    // the folder itself was removed, moved or unmounted: its watch is over
    Overflow,  // events were lost; no watch can vouch for the time since the last drain
  };
  Kind kind = Kind::Entry;
  int watch = -1;    // as returned by Add; -1 for Overflow
  std::string name;  // Entry only: the name in the folder, bytes as on disk
};

class FolderWatch {
 public:
  virtual ~FolderWatch() = default;
  // Starts watching the folder (ends with "/"). Returns -1 when its changes may
  // go unreported: no watch could be set (limit reached, no such folder) or
  // another machine may change its files. Two paths of one folder may share
  // a watch number.
  virtual int Add(const std::string& folder) = 0;
  virtual void Remove(int watch) = 0;
  // Events that came since the last call, oldest first. Never waits.
  virtual std::vector<FolderEvent> Drain() = 0;
};

// File systems whose every change is made by this machine's kernel, which
// reports it (statfs f_type). Network and FUSE file systems are not among them.
bool IsLocalFileSystemType(long type);
bool IsOnLocalFileSystem(const std::string& folder);

// A watch through Linux inotify; nullptr when no inotify instance can be had.
// trusted decides which folders a watch may vouch for.
std::unique_ptr<FolderWatch> MakeInotifyWatch(
    std::function<bool(const std::string& folder)> trusted = IsOnLocalFileSystem);

// The events of a buffer read from an inotify descriptor (whole records only).
std::vector<FolderEvent> ParseInotifyEvents(const char* data, size_t size);

}  // namespace velkaro
