/*
 * Replaces a file's whole content through ReplaceBeside, keeping the mode bits of the file it
 * replaces, or using 0644 for a new one.
 */
#include "platform/atomic_file.h"

#include <sys/stat.h>

#include "platform/replace_beside.h"

namespace velkaro {

bool WriteFileAtomically(const std::string& path, std::string_view content) {
  struct stat st;
  const uint32_t permissions = stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0644;
  return static_cast<bool>(
      ReplaceBeside(path, permissions, [&](FileHandle& f) { return f.WriteAt(0, content.data(), content.size()); }));
}

}  // namespace velkaro
