#pragma once
// Asks whether names exist in one folder without walking the folder's path
// again for every name: the preview's check of new names uses it per row.
#include <string>

namespace velkaro {

class FolderProbe {
 public:
  explicit FolderProbe(const std::string& folder);
  ~FolderProbe();
  FolderProbe(const FolderProbe&) = delete;
  FolderProbe& operator=(const FolderProbe&) = delete;

  // True when an entry of that name (file, folder or link) exists. A folder
  // that cannot be opened holds nothing.
  bool Has(const std::string& name) const;

 private:
  int fd_ = -1;
};

}  // namespace velkaro
