#pragma once
// Which names are present in folders on disk. The preview asks about every
// new name at each keystroke, so besides the plain answer from the disk there
// is one that lists a folder once and keeps the listing while nothing in the
// folder changes.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_stamp.h"
#include "platform/folder_names.h"
#include "platform/folder_watch.h"

namespace velkaro {

class FolderContents {
 public:
  virtual ~FolderContents() = default;
  // Starts a check of many names; answers within one check may come from
  // what the check saw first.
  virtual void BeginCheck() {}
  // True when folder (ends with "/") holds an entry of that name (file,
  // folder or link). A folder that cannot be read holds nothing.
  virtual bool Has(const std::string& folder, std::string_view name) = 0;
  // A hint that name is asked next but a few.
  virtual void Prefetch(const std::string& /*folder*/, std::string_view /*name*/) {}
  // A hint, after BeginCheck, that this check asks about this many names of folder.
  virtual void WillAsk(const std::string& /*folder*/, size_t /*names*/) {}
};

// Asks the disk about every name.
class DiskFolderContents final : public FolderContents {
 public:
  bool Has(const std::string& folder, std::string_view name) override;
};

// Looks up a few names of a folder one by one; when a check asks about many
// (more than a few, or a large share of a listing at hand), one listing of
// the folder answers. Under a folder watch a listing is kept from one check
// to the next until the watch reports a change of the folder; without one
// (nullptr, or a folder the watch cannot vouch for) every check lists afresh.
class ListedFolderContents final : public FolderContents {
 public:
  explicit ListedFolderContents(std::unique_ptr<FolderWatch> watch = nullptr);
  ~ListedFolderContents() override;

  void BeginCheck() override;
  bool Has(const std::string& folder, std::string_view name) override;
  void Prefetch(const std::string& folder, std::string_view name) override;
  void WillAsk(const std::string& folder, size_t names) override;

  // A listing of folder read just now (by the scan that listed its files):
  // the next check answers from it instead of listing the folder again. No
  // watch vouches for it, so the check after that lists afresh.
  void Keep(const std::string& folder, std::unique_ptr<FolderNames> names);

  // Folders whose listing is held.
  size_t listed() const;
  // Names looked up on disk one by one, since it was made.
  size_t lookups() const { return lookups_; }

 private:
  struct Folder {
    int fd = -1;  // for lookups by name; open during a check only
    int lookups = 0;
    bool checked = false;  // its identity was compared in this check
    bool kept = false;     // handed over by Keep for the coming check
    int watch = -1;
    FileStamp identity;  // of the folder when it was listed: device and inode tell it
    std::unique_ptr<FolderNames> names;
  };

  Folder& Enter(const std::string& folder);
  void Forget(Folder& folder);
  void List(const std::string& path, Folder& folder);

  std::unique_ptr<FolderWatch> watch_;
  std::unordered_map<std::string, Folder> folders_;
  // Rows of one folder come one after the other: the last one is kept at hand.
  const std::string* lastPath_ = nullptr;
  Folder* last_ = nullptr;
  size_t lookups_ = 0;
};

}  // namespace velkaro
