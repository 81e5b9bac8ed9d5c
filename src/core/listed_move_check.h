#pragma once
// After a move, the run asks what the new name holds, to send back a file
// that is not the listed one (another program put it under the old name
// since the listing). Asked name by name, that lookup costs a run of many
// moves in one folder a fifth of its time; one listing of the folder, made
// after its last move there, answers for all of them at a few hundredths of
// a lookup a name.
//
// A listing tells each name's inode, which is all a run knows of a file it
// took from a listing itself; the birth time, which only a lookup tells, is
// not learnt, so undo knows such a file by device and inode alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace velkaro {

class ListedMoveCheck {
 public:
  // Whether this many moves into folder (ends with "/") are better asked
  // after by one listing: they are many, and a large share of its entries.
  static bool Pays(size_t moves, const std::string& folder);

  // A file moved to name; the view must outlive the check.
  void Add(std::string_view name) { names_.push_back(name); }
  bool empty() const { return names_.empty(); }

  // What each added name holds now, in the order added (nullopt: nothing has
  // that name); nullopt when the folder could not be read to its end.
  std::optional<std::vector<std::optional<FileIdentity>>> Check(const std::string& folder) const;

 private:
  std::vector<std::string_view> names_;
};

}  // namespace velkaro
