#pragma once
// Tags of the files the MP3 page has seen, so that typing in the pattern box
// does not read thousands of files at every keystroke.
//
// Where a folder watch reports the changes of a folder, a file of it is read
// again only after an event names it: an unchanged file costs no system call.
// Elsewhere (no inotify, watch limit reached, network or FUSE file systems,
// events lost, files with other names elsewhere) a file is read again when its
// identity, size or modification time differ from the last reading.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/tag_source.h"
#include "platform/file_layer.h"
#include "platform/file_stamp.h"
#include "platform/folder_watch.h"
#include "tags/file_tags.h"

namespace velkaro {

class Mp3TagCache final : public TagSource {
 public:
  explicit Mp3TagCache(FileLayer& layer = SystemFileLayer());
  // watch nullptr: every file is checked by its stamp.
  Mp3TagCache(FileLayer& layer, std::unique_ptr<FolderWatch> watch);
  ~Mp3TagCache() override;
  Mp3TagCache(const Mp3TagCache&) = delete;
  Mp3TagCache& operator=(const Mp3TagCache&) = delete;

  // Both tags of folder + name (bytes as on disk, folder ends with "/");
  // valid until the next call. A pass starts with the first call after
  // EndPass; changes are looked for at its start. Another code page than the
  // one the held tags were read under lets them all go.
  const FileTags& Tags(const DiskPath& folder, const DiskName& name, CodePage choice) override;

  // Ends a pass over the list: the folders looked into are let go, and after
  // a pass over the whole list the files it did not ask for are forgotten
  // (and the folders left without files no longer watched), so that the
  // cache holds no more than the list that is being named.
  void EndPass(bool wholeList) override;

  // Files held.
  size_t size() const;
  // Files held whose changes a folder watch reports.
  size_t watched() const;

 private:
  struct Entry {
    FileStamp stamp;
    // A file modified in the same clock tick as it was read could change again
    // without a new time; such an entry is read again until it is old enough.
    bool trusted = false;
    // No event named the file since it was read or checked, and its changes
    // can only come through the watched folder.
    bool watched = false;
    bool used = true;
    FileTags tags;
  };
  struct Folder {
    const std::string* path = nullptr;
    int watch = -1;
    FileStamp identity;  // of the folder when the watch was set
    uint64_t lookedInPass = 0;
    std::unique_ptr<FolderStamps> stamps;  // open during a pass only
    std::unordered_map<std::string, Entry> files;
  };

  void BeginPass();
  void LookAt(Folder& folder);
  void Unwatch(Folder& folder);
  FolderStamps& Stamps(Folder& folder);

  FileLayer* layer_;
  std::unique_ptr<FolderWatch> watch_;
  std::unordered_map<std::string, Folder> folders_;
  // Two paths of one folder share a watch number.
  std::unordered_map<int, std::vector<Folder*>> byWatch_;
  uint64_t pass_ = 0;
  bool inPass_ = false;
  CodePage choice_ = CodePage::Auto;
  // Items of one folder come one after the other: the last one is kept at hand.
  const std::string* lastFolderName_ = nullptr;
  Folder* lastFolder_ = nullptr;
  FileTags unread_;
};

}  // namespace velkaro
