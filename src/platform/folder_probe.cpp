#include "platform/folder_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/folder_names.h"

namespace velkaro {
namespace {

// Below this many names a lookup each is cheaper than listing a large folder.
constexpr int kLookupsBeforeListing = 64;

}  // namespace

FolderProbe::FolderProbe(const std::string& folder)
    : folder_(folder.empty() ? "./" : folder), fd_(open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

bool FolderProbe::Has(const std::string& name) {
  if (!fd_) return false;
  if (!listing_ && ++lookups_ > kLookupsBeforeListing) listing_ = FolderNames::Of(folder_);
  if (listing_) return listing_->Has(name);
  struct stat st;
  return fstatat(fd_.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void FolderProbe::Prefetch(const std::string& name) const {
  if (listing_) listing_->Prefetch(name);
}

}  // namespace velkaro
