#include "platform/folder_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro {

FolderProbe::FolderProbe(const std::string& folder)
    : fd_(open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

FolderProbe::~FolderProbe() {
  if (fd_ >= 0) close(fd_);
}

bool FolderProbe::Has(const std::string& name) const {
  struct stat st;
  return fd_ >= 0 && fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace velkaro
