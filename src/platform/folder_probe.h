#pragma once
// Asks whether names exist in one folder without walking the folder's path
// again for every name: the preview's check of new names uses it per row.
// The first few names are looked up one by one; past that, the folder's
// listing answers (kept between previews while the folder does not change).
#include <memory>
#include <string>

#include "platform/unique_fd.h"

namespace velkaro {

class FolderNames;

class FolderProbe {
 public:
  explicit FolderProbe(const std::string& folder);
  FolderProbe(const FolderProbe&) = delete;
  FolderProbe& operator=(const FolderProbe&) = delete;

  // True when an entry of that name (file, folder or link) exists. A folder
  // that cannot be opened holds nothing.
  bool Has(const std::string& name);
  // A hint that name is asked next but a few: once the listing answers, its
  // slot for the name is fetched from memory meanwhile.
  void Prefetch(const std::string& name) const;

 private:
  std::string folder_;
  UniqueFd fd_;
  int lookups_ = 0;
  std::shared_ptr<const FolderNames> listing_;
};

}  // namespace velkaro
