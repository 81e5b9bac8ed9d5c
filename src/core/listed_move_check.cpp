#include "core/listed_move_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>

#include "platform/folder_entries.h"
#include "platform/folder_names.h"
#include "platform/unique_fd.h"

namespace velkaro {
namespace {

// Below this many moves, lookups cost less than reading a folder's entries.
constexpr size_t kFewestMoves = 64;
// A listed entry costs a lookup's twentieth or less; ext4 gives an entry of a
// short name 20 to 40 bytes of the folder's size. So a move pays for the
// listing of 256 bytes of entries: some eight names.
constexpr uint64_t kFolderBytesPerMove = 256;

}  // namespace

bool ListedMoveCheck::Pays(size_t moves, const std::string& folder) {
  if (moves < kFewestMoves) return false;
  struct stat st;
  if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return false;
  return static_cast<uint64_t>(std::max<off_t>(st.st_size, 0)) <= moves * kFolderBytesPerMove;
}

std::optional<std::vector<std::optional<FileIdentity>>> ListedMoveCheck::Check(const std::string& folder) const {
  const UniqueFd fd(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  struct stat self;
  if (!fd || fstat(fd.get(), &self) != 0) return std::nullopt;

  // The moved names, indexed by their hash: at most half full, each slot the
  // number of a name + 1.
  struct Slot {
    uint32_t hash = 0;
    uint32_t name = 0;
  };
  std::vector<Slot> slots(std::bit_ceil(std::max<size_t>(16, names_.size() * 2)));
  const size_t mask = slots.size() - 1;
  for (size_t n = 0; n < names_.size(); ++n) {
    const uint32_t hash = FolderNames::Hash(names_[n]);
    size_t i = hash & mask;
    while (slots[i].name != 0) i = (i + 1) & mask;
    slots[i] = {hash, static_cast<uint32_t>(n + 1)};
  }

  std::vector<std::optional<FileIdentity>> found(names_.size());
  const int dirFd = fd.get();
  const bool whole = ForEachFolderEntry(dirFd, [&](std::string_view name, uint64_t inode, unsigned char type) {
    const uint32_t hash = FolderNames::Hash(name);
    for (size_t i = hash & mask; slots[i].name != 0; i = (i + 1) & mask) {
      const size_t n = slots[i].name - 1;
      if (slots[i].hash != hash || names_[n] != name) continue;
      struct stat st;
      const bool isFolder = type == DT_UNKNOWN
                                ? fstatat(dirFd, name.data(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
                                : type == DT_DIR;
      found[n] = FileIdentity{.device = static_cast<uint64_t>(self.st_dev),
                              .inode = inode,
                              .isFolder = isFolder,
                              .partial = true};
      return;
    }
  });
  if (!whole) return std::nullopt;
  return found;
}

}  // namespace velkaro
