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

std::optional<ListedMoveCheck::Mismatches> ListedMoveCheck::Check(const std::string& folder,
                                                                  const UndoJournal& journal) const {
  const UniqueFd fd(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  struct stat self;
  if (!fd || fstat(fd.get(), &self) != 0) return std::nullopt;

  // The moved names, indexed by their hash: at most half full, so probe runs
  // stay short; each slot the number of an item of items_ + 1, no more, as
  // a run of a million moves holds two million slots.
  std::vector<uint32_t> slots(std::bit_ceil(std::max<size_t>(16, items_.size() * 2)));
  const size_t mask = slots.size() - 1;
  for (size_t n = 0; n < items_.size(); ++n) {
    size_t i = FolderNames::Hash(journal.After(items_[n])) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = static_cast<uint32_t>(n + 1);
  }

  Mismatches mismatches;
  const int dirFd = fd.get();
  const uint64_t device = static_cast<uint64_t>(self.st_dev);
  const bool whole = ForEachFolderEntry(dirFd, [&](std::string_view name, uint64_t inode, unsigned char type) {
    for (size_t i = FolderNames::Hash(name) & mask; slots[i] != 0; i = (i + 1) & mask) {
      const uint32_t item = items_[slots[i] - 1];
      if (journal.After(item) != name) continue;
      struct stat st;
      const bool isFolder = type == DT_UNKNOWN
                                ? fstatat(dirFd, name.data(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
                                : type == DT_DIR;
      const FileIdentity now{.device = device, .inode = inode, .isFolder = isFolder, .partial = true};
      if (isFolder || !now.SameFileAs(journal.identities[item])) mismatches.emplace(item, now);
      return;
    }
  });
  if (!whole) return std::nullopt;
  return mismatches;
}

}  // namespace velkaro
