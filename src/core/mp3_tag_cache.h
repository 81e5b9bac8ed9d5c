#pragma once
// Tags of the files the MP3 page has seen, so that typing in the pattern box
// does not read thousands of files at every keystroke. A file is read again
// when its identity, size or modification time differ from the last reading.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/file_stamp.h"
#include "tags/file_layer.h"
#include "tags/file_tags.h"

namespace velkaro {

class Mp3TagCache {
 public:
  explicit Mp3TagCache(FileLayer& layer = SystemFileLayer()) : layer_(&layer) {}

  // Both tags of folder + name (bytes as on disk, folder ends with "/");
  // valid until the next call.
  const FileTags& Tags(const std::string& folder, const std::string& name);

  // Ends a pass over the list: the folders looked into are let go, and after
  // a pass over the whole list the files it did not ask for are forgotten,
  // so that the cache holds no more than the list that is being named.
  void EndPass(bool wholeList);

  // Files held.
  size_t size() const;

 private:
  struct Entry {
    FileStamp stamp;
    // A file modified in the same clock tick as it was read could change again
    // without a new time; such an entry is read again until it is old enough.
    bool trusted = false;
    bool used = true;
    FileTags tags;
  };
  struct Folder {
    std::unique_ptr<FolderStamps> stamps;  // open during a pass only
    std::unordered_map<std::string, Entry> files;
  };

  FileLayer* layer_;
  std::unordered_map<std::string, Folder> folders_;
  // Items of one folder come one after the other: the last one is kept at hand.
  const std::string* lastFolderName_ = nullptr;
  Folder* lastFolder_ = nullptr;
  FileTags unread_;
};

}  // namespace velkaro
