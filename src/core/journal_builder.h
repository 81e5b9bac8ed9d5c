#pragma once
// Builds an UndoJournal part by part. A large run holds each name once: it
// gives every item's names first, lets go of where they came from, and only
// then adds the items; the builder keeps that order, and refuses what would
// make a journal that does not hold together (std::logic_error: a fault of
// the program, never of a file read).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/undo_journal.h"

namespace velkaro {

class JournalBuilder {
 public:
  // Room for this many items, bytes of names and steps; may be given again
  // as a build goes on, so that each part is reserved only when it is due.
  void Reserve(size_t itemCount, size_t nameBytes, size_t stepCount = 0);

  // A folder (bytes on disk, ending with "/"); returns its index for AddItem.
  uint32_t AddFolder(DiskPath disk);

  // The names (bytes on disk) of the next item. Names may run ahead of their
  // items, all of them at once.
  void AddNames(std::string_view before, std::string_view after);
  // The next item whose names were given. temp: the name its file waits
  // under in a cycle ("" when it opens none).
  void AddItem(uint32_t folder, ItemFate fate, std::string_view temp = {});
  size_t itemCount() const { return journal_.items.size(); }

  // Each item's identity, in item order; items past the end are unknown.
  void SetIdentities(std::vector<FileIdentity> identities);

  // Whether a step of kind may move item: an item added, that moves, and
  // that has a temporary name when the step goes through one.
  bool StepFits(uint32_t item, StepKind kind) const;
  // The next move, in the order the run makes them.
  void AddStep(uint32_t item, StepKind kind);

  // The journal, every step pending; the builder is spent.
  UndoJournal Finish();

 private:
  void CheckOpen() const;

  UndoJournal journal_;
  // The sizes of the names given ahead of their items (before, after), the
  // next due at nextNamed_; let go once every item has come.
  std::vector<std::pair<uint32_t, uint32_t>> named_;
  size_t nextNamed_ = 0;
  bool finished_ = false;
};

}  // namespace velkaro
