#pragma once
// A folder's entries as the file system lists them, read with getdents64 into
// a buffer on the stack and handed out one by one: nothing is kept, so a
// folder of a million names costs no more memory than one of ten.
#include <dirent.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace velkaro {

// Calls fn(name, inode, type) for each entry of the folder open for reading
// as dirFd, "." and ".." left out; type is the listing's DT_ value
// (DT_UNKNOWN where the file system does not say). False when the folder
// could not be read to its end.
template <class Fn>
bool ForEachFolderEntry(int dirFd, Fn&& fn) {
  alignas(dirent64) char buffer[32768];
  ssize_t got;
  while ((got = getdents64(dirFd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      auto* e = reinterpret_cast<dirent64*>(buffer + at);
      at += e->d_reclen;
      const std::string_view name(e->d_name, std::strlen(e->d_name));
      if (name == "." || name == "..") continue;
      fn(name, static_cast<uint64_t>(e->d_ino), static_cast<unsigned char>(e->d_type));
    }
  }
  return got == 0;
}

}  // namespace velkaro
