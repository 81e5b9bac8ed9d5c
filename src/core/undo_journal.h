#pragma once
// What the last rename run did, by file identity (folder, name before, name
// after), kept in memory and in a journal file (its format: undo_journal_file.h;
// built by JournalBuilder). The file is written and
// flushed once before the first move; each move's outcome then goes into a
// status area of that file through a shared mapping, which costs no system
// call, so a run killed part-way can still be undone.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/rename_plan.h"
#include "core/undo_journal_file.h"
#include "platform/file_system.h"

namespace velkaro {

enum class StepStatus : char { Pending = '.', Done = '+', Failed = '-', Undone = 'u' };

enum class ItemFate : char {
  Moves = 'm',    // has steps; renamed when its last step is done
  Stays = 's',    // its new name was its name: counted as renamed, nothing moved
  Refused = 'x',  // failed before the disk was touched
  Kept = 'k',     // the program's own file (journal, lock, settings): left alone, no outcome
};

struct JournalItem {
  // Where the names (bytes on disk) sit in the journal's name store: the name
  // before, then the name after; UndoJournal::Before and After read them.
  uint64_t namesAt = 0;
  uint32_t beforeSize = 0;
  uint32_t afterSize = 0;
  uint32_t folder = 0;  // index into UndoJournal::folders
  ItemFate fate = ItemFate::Refused;
};

struct JournalStep {
  uint32_t item;
  StepKind kind;
};

class UndoJournal {
 public:
  UndoJournal() = default;
  ~UndoJournal();
  UndoJournal(UndoJournal&& other) noexcept;
  UndoJournal& operator=(UndoJournal&& other) noexcept;
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  std::vector<DiskPath> folders;  // each ending with "/"
  std::vector<JournalItem> items;    // in list order
  // Of each item's moved file, one per item; unknown for items that do not
  // move, and in journals written without identities.
  std::vector<FileIdentity> identities;
  std::vector<JournalStep> steps;  // in the order the moves are made
  // The cycle's temporary name of each item that opens a cycle; few do, so
  // only theirs are kept.
  std::unordered_map<uint32_t, std::string> temps;
  // The temporary name of item ("" for one that opens no cycle).
  const std::string& TempOf(uint32_t item) const;

  // Each item's names (bytes on disk), kept one after the other in one store.
  std::string_view Before(uint32_t item) const { return {names_.data() + items[item].namesAt, items[item].beforeSize}; }
  std::string_view After(uint32_t item) const {
    return {names_.data() + items[item].namesAt + items[item].beforeSize, items[item].afterSize};
  }

  StepStatus status(size_t step) const { return static_cast<StepStatus>(statuses_[step]); }
  // Writes memory and, when the journal has its file, the file's status area.
  void SetStatus(size_t step, StepStatus s);

  // Gives an item whose identity is partial (its device and inode, taken
  // from the folder listing) the rest, read where its move put it: memory,
  // and, when the journal has its file, the file's identity area. A partial
  // now (from a listing again) adds nothing.
  void CompleteIdentity(uint32_t item, const FileIdentity& now);

  // The names a step moves from and to.
  std::pair<std::string_view, std::string_view> StepNames(size_t step) const;
  // The step that brings the item to its new name, or -1 for an item without steps.
  int LastStepOf(uint32_t item) const;

  // Writes the journal to path (through a new file renamed over it), flushes
  // it and keeps its status area mapped. False when the file cannot be written.
  bool Save(const std::string& path);
  bool hasFile() const { return attached_; }
  const std::string& path() const { return path_; }
  // Lets go of the file; statuses then change in memory only.
  void CloseFile();

 private:
  friend class JournalBuilder;
  friend JournalLoad LoadJournal(const std::string& path, UndoJournal& out);
  friend bool ParseJournalFile(std::string_view text, UndoJournal& out, JournalFileAreas& areas);
  // Maps the file's live areas, so that outcomes and identities go to the file as they come.
  bool Attach(int fd, const JournalFileAreas& areas);

  std::string names_;
  std::string statuses_;
  std::vector<int> lastStep_;
  void* mapping_ = nullptr;
  size_t mappingLength_ = 0;
  char* mapped_ = nullptr;        // the status area inside the mapping
  char* mappedBirths_ = nullptr;  // the identity area inside the mapping, when the file has one
  bool attached_ = false;
  std::string path_;
};

}  // namespace velkaro
