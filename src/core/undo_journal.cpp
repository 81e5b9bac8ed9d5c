/*
 * Ties an UndoJournal's memory to its journal file. Save writes the file, and Attach then maps it
 * from offset 0 with a shared writable mapping that reaches the status area and, when present, the
 * identity area. SetStatus and CompleteIdentity write memory and the mapping alike. CloseFile
 * unmaps and clears every pointer into the mapping; it runs before each Save and Attach, on move
 * assignment and in the destructor. The move operations hand the mapping over and leave the source
 * without one, so it is unmapped only once.
 */
#include "core/undo_journal.h"

#include <sys/mman.h>

#include "platform/file_layer.h"

namespace velkaro {

UndoJournal::~UndoJournal() { CloseFile(); }

// Members start at their defaults, so the CloseFile inside the assignment has nothing to unmap.
UndoJournal::UndoJournal(UndoJournal&& other) noexcept { *this = std::move(other); }

UndoJournal& UndoJournal::operator=(UndoJournal&& other) noexcept {
  if (this == &other) return *this;
  CloseFile();
  folders = std::move(other.folders);
  items = std::move(other.items);
  identities = std::move(other.identities);
  names_ = std::move(other.names_);
  steps = std::move(other.steps);
  temps = std::move(other.temps);
  statuses_ = std::move(other.statuses_);
  lastStep_ = std::move(other.lastStep_);
  path_ = std::move(other.path_);
  // Exchanged, so the source's destructor does not unmap what this journal now owns.
  mapping_ = std::exchange(other.mapping_, nullptr);
  mappingLength_ = std::exchange(other.mappingLength_, 0);
  mapped_ = std::exchange(other.mapped_, nullptr);
  mappedBirths_ = std::exchange(other.mappedBirths_, nullptr);
  attached_ = std::exchange(other.attached_, false);
  return *this;
}

void UndoJournal::CompleteIdentity(uint32_t item, const FileIdentity& now) {
  FileIdentity& id = identities[item];
  // Only a partial identity is filled in, so a complete identity is never overwritten.
  if (!id.partial || now.partial) return;  // a listing does not tell the birth time
  id.birthNs = now.birthNs;
  id.partial = false;
  // Each item's birth slot is kBirthWidth bytes, at the item's index times that width inside the
  // identity area.
  if (mappedBirths_) WriteBirthSlot(mappedBirths_ + item * kBirthWidth, id.birthNs);
}

void UndoJournal::SetStatus(size_t step, StepStatus s) {
  statuses_[step] = static_cast<char>(s);
  // The file's status area holds the same StepStatus characters at the same indexes as statuses_.
  if (mapped_) mapped_[step] = static_cast<char>(s);
}

std::pair<std::string_view, std::string_view> UndoJournal::StepNames(size_t step) const {
  const uint32_t item = steps[step].item;
  // ToTemp moves from the old name to the temporary one, and FromTemp moves from the temporary one
  // to the new name. Every other kind moves from the old name straight to the new one.
  switch (steps[step].kind) {
    case StepKind::ToTemp:
      return {Before(item), TempOf(item)};
    case StepKind::FromTemp:
      return {TempOf(item), After(item)};
    default:
      return {Before(item), After(item)};
  }
}

const std::string& UndoJournal::TempOf(uint32_t item) const {
  // A static empty string, so a reference can be returned for items that open no cycle.
  static const std::string kNone;
  auto it = temps.find(item);
  return it == temps.end() ? kNone : it->second;
}

int UndoJournal::LastStepOf(uint32_t item) const { return lastStep_[item]; }

void UndoJournal::CloseFile() {
  if (mapping_) munmap(mapping_, mappingLength_);
  mapping_ = nullptr;
  mappingLength_ = 0;
  mapped_ = nullptr;
  mappedBirths_ = nullptr;
  attached_ = false;
}

bool UndoJournal::Attach(int fd, const JournalFileAreas& areas) {
  CloseFile();
  const size_t statusOffset = areas.statusOffset, birthsOffset = areas.birthsOffset;
  // Maps only when there is a status or identity area. The length runs from the file's start to
  // the end of the identity area when there is one, else to the end of the statuses: with
  // statusOffset 100 and 3 steps it is 103.
  if (!statuses_.empty() || birthsOffset != 0) {
    size_t length = birthsOffset != 0 ? birthsOffset + items.size() * kBirthWidth : statusOffset + statuses_.size();
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return false;
    mapping_ = p;
    mappingLength_ = length;
    mapped_ = static_cast<char*>(p) + statusOffset;
    if (birthsOffset != 0) mappedBirths_ = static_cast<char*>(p) + birthsOffset;
  }
  // Attached even when nothing was mapped, so hasFile is true for a journal with no steps.
  attached_ = true;
  return true;
}

bool UndoJournal::Save(const std::string& path) {
  CloseFile();
  path_ = path;
  JournalFileAreas areas;
  std::unique_ptr<FileHandle> file = WriteJournalFile(path, *this, areas);
  return file && Attach(file->Descriptor(), areas);  // the mapping outlives the descriptor
}

}  // namespace velkaro
