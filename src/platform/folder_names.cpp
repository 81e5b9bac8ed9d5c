#include "platform/folder_names.h"

#include <dirent.h>

#include <cstring>
#include <vector>

namespace velkaro {

std::unique_ptr<const FolderNames> FolderNames::List(const std::string& folder) {
  auto listing = std::make_unique<FolderNames>();
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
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
  return listing;
}

}  // namespace velkaro
