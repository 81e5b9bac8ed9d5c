/*
 * Builds an UndoJournal through a checked order of calls: folders and name pairs come first, then
 * each AddItem claims the oldest unclaimed name sizes, then steps are checked against the items
 * they move, and Finish seals the result. Names sit back to back in one buffer, and each item
 * finds its pair by an offset taken from the item before it, so items must come in the same order
 * as their names. Every call that changes the journal checks that Finish has not run; misuse
 * throws std::logic_error.
 */
#include "core/journal_builder.h"

#include <stdexcept>

namespace velkaro {

void JournalBuilder::CheckOpen() const {
  if (finished_) throw std::logic_error("journal builder: already finished");
}

void JournalBuilder::Reserve(size_t itemCount, size_t nameBytes, size_t stepCount) {
  CheckOpen();
  journal_.items.reserve(itemCount);
  journal_.steps.reserve(stepCount);
  journal_.names_.reserve(nameBytes);
}

uint32_t JournalBuilder::AddFolder(DiskPath disk) {
  CheckOpen();
  journal_.folders.push_back(std::move(disk));
  return static_cast<uint32_t>(journal_.folders.size() - 1);
}

void JournalBuilder::AddNames(std::string_view before, std::string_view after) {
  CheckOpen();
  journal_.names_.append(before);
  journal_.names_.append(after);
  named_.emplace_back(static_cast<uint32_t>(before.size()), static_cast<uint32_t>(after.size()));
}

void JournalBuilder::AddItem(uint32_t folder, ItemFate fate, std::string_view temp) {
  CheckOpen();
  if (nextNamed_ == named_.size()) throw std::logic_error("journal builder: an item before its names");
  if (folder >= journal_.folders.size()) throw std::logic_error("journal builder: an item of no folder");
  const auto [beforeSize, afterSize] = named_[nextNamed_++];
  // Its names follow the last item's.
  const std::vector<JournalItem>& items = journal_.items;
  // For example, if the first item has a 3-byte before-name and a 5-byte after-name, its names
  // start at 0, and the next item's start at 0+3+5=8.
  const uint64_t namesAt = items.empty() ? 0 : items.back().namesAt + items.back().beforeSize + items.back().afterSize;
  journal_.items.push_back({namesAt, beforeSize, afterSize, folder, fate});
  if (!temp.empty()) journal_.temps.emplace(static_cast<uint32_t>(journal_.items.size() - 1), temp);
  if (nextNamed_ == named_.size()) {
    // Swapping with an empty vector frees the queue's memory, which clear() would keep; a later
    // AddNames starts a new queue at index 0.
    decltype(named_)().swap(named_);
    nextNamed_ = 0;
  }
}

void JournalBuilder::SetIdentities(std::vector<FileIdentity> identities) {
  CheckOpen();
  journal_.identities = std::move(identities);
}

bool JournalBuilder::StepFits(uint32_t item, StepKind kind) const {
  // A Direct step needs only a moving item; any other kind also needs the item's temporary name.
  return item < journal_.items.size() && journal_.items[item].fate == ItemFate::Moves &&
         (kind == StepKind::Direct || !journal_.TempOf(item).empty());
}

void JournalBuilder::AddStep(uint32_t item, StepKind kind) {
  CheckOpen();
  if (!StepFits(item, kind)) throw std::logic_error("journal builder: a step its item cannot take");
  journal_.steps.push_back({item, kind});
}

UndoJournal JournalBuilder::Finish() {
  CheckOpen();
  // The queue empties when its last item comes, so any entry left here is a name that no item
  // claimed.
  if (!named_.empty()) throw std::logic_error("journal builder: names without their items");
  if (journal_.identities.size() > journal_.items.size())
    throw std::logic_error("journal builder: more identities than items");
  finished_ = true;
  // Identities that were not given become default entries.
  journal_.identities.resize(journal_.items.size());
  journal_.statuses_.assign(journal_.steps.size(), static_cast<char>(StepStatus::Pending));
  // For each item, the index of its last step that is not ToTemp, or -1. If item 2 has a ToTemp
  // step at 0 and another step at 3, then lastStep_[2] is 3.
  journal_.lastStep_.assign(journal_.items.size(), -1);
  for (size_t s = 0; s < journal_.steps.size(); ++s)
    if (journal_.steps[s].kind != StepKind::ToTemp) journal_.lastStep_[journal_.steps[s].item] = static_cast<int>(s);
  return std::move(journal_);
}

}  // namespace velkaro
