#pragma once
// After a move, the run asks what the new name holds, to send back a file
// that is not the listed one (another program put it under the old name
// since the listing). Asked name by name, that lookup costs a run of many
// moves in one folder about a tenth of its CPU; one listing of the folder, made
// after its last move there, answers for all of them at a few hundredths of
// a lookup a name.
//
// A listing tells each name's inode, which is all a run knows of a file it
// took from a listing itself; the birth time, which only a lookup tells, is
// not learnt, so undo knows such a file by device and inode alone.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/undo_journal.h"
#include "platform/file_system.h"

namespace velkaro {

class ListedMoveCheck {
 public:
  // Whether this many moves into folder (ends with "/") are better asked
  // after by one listing: they are many, and a large share of its entries.
  static bool Pays(size_t moves, const std::string& folder);
  // Whether step may be asked after by a listing at all: a direct move of a
  // file known by its listed inode. A step to a temporary name is asked
  // after at once, as the cycle's next moves depend on it.
  static bool Takes(const JournalStep& step, const UndoJournal& journal) {
    return step.kind == StepKind::Direct && journal.identities[step.item].partial;
  }

  explicit ListedMoveCheck(size_t moves) { items_.reserve(moves); }
  // The journal's item moved to its name after the run.
  void Add(uint32_t item) { items_.push_back(item); }
  const std::vector<uint32_t>& items() const { return items_; }

  // The items whose name after the run holds something else than the file
  // of their identity, with what it holds; an item whose name holds nothing
  // has gone on (another program moved it) and is not among them. nullopt
  // when the folder could not be read to its end.
  using Mismatches = std::unordered_map<uint32_t, FileIdentity>;
  std::optional<Mismatches> Check(const std::string& folder, const UndoJournal& journal) const;

 private:
  std::vector<uint32_t> items_;
};

}  // namespace velkaro
