#pragma once
// What the last rename run did, by file identity (folder, name before, name
// after), kept in memory and in a journal file. The file is written and
// flushed once before the first move; each move's outcome then goes into a
// status area of that file through a shared mapping, which costs no system
// call, so a run killed part-way can still be undone.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/rename_plan.h"
#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace velkaro {

enum class StepStatus : char { Pending = '.', Done = '+', Failed = '-', Undone = 'u' };

enum class ItemFate : char {
  Moves = 'm',    // has steps; renamed when its last step is done
  Stays = 's',    // its new name was its name: counted as renamed, nothing moved
  Refused = 'x',  // failed before the disk was touched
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

enum class JournalLoad {
  Ok,
  Missing,     // no journal file: nothing was run, or it was removed
  Damaged,     // truncated or garbled: cannot be trusted to move anything
  Unwritable,  // readable, but its outcomes could not be recorded
};

class UndoJournal {
 public:
  UndoJournal() = default;
  ~UndoJournal();
  UndoJournal(UndoJournal&& other) noexcept;
  UndoJournal& operator=(UndoJournal&& other) noexcept;
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  std::vector<std::string> folders;  // bytes on disk, each ending with "/"
  std::vector<JournalItem> items;    // in list order, added by AddItem
  // Of each item's moved file, one per item; unknown for items that do not
  // move, and in journals written without identities.
  std::vector<FileIdentity> identities;
  std::vector<JournalStep> steps;  // in the order the moves are made
  // The cycle's temporary name of each item that opens a cycle; few do, so
  // only theirs are kept.
  std::unordered_map<uint32_t, std::string> temps;
  // The temporary name of item ("" for one that opens no cycle).
  const std::string& TempOf(uint32_t item) const;

  // Appends an item; its names are copied into the name store, which holds
  // every item's names one after the other (no allocation per name).
  JournalItem& AddItem(uint32_t folder, ItemFate fate, std::string_view before, std::string_view after,
                       const FileIdentity& identity = {});
  // Room for this many items and bytes of names.
  void Reserve(size_t itemCount, size_t nameBytes);
  // A large journal built from names held elsewhere, without holding them
  // twice: every item's names first, in item order (AppendNames), then, once
  // their source is let go, the items (AddNamedItem), none by AddItem between;
  // their identities are then given whole.
  void AppendNames(std::string_view before, std::string_view after) {
    names_.append(before);
    names_.append(after);
  }
  JournalItem& AddNamedItem(uint32_t folder, ItemFate fate, uint32_t beforeSize, uint32_t afterSize);
  std::string_view Before(uint32_t item) const { return {names_.data() + items[item].namesAt, items[item].beforeSize}; }
  std::string_view After(uint32_t item) const {
    return {names_.data() + items[item].namesAt + items[item].beforeSize, items[item].afterSize};
  }

  // Every step pending again; call after filling steps.
  void ResetStatuses();
  StepStatus status(size_t step) const { return static_cast<StepStatus>(statuses_[step]); }
  // Writes memory and, when the journal has its file, the file's status area.
  void SetStatus(size_t step, StepStatus s);

  // Gives an item whose identity is partial (its device and inode, taken
  // from the folder listing) the rest, read just before its move: memory,
  // and, when the journal has its file, the file's identity area.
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
  friend JournalLoad LoadJournal(const std::string& path, UndoJournal& out);
  // birthsOffset: where the identity area starts; 0 for a journal without one.
  bool Attach(int fd, size_t statusOffset, size_t birthsOffset);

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

// Holds an exclusive lock beside the journal file (its path + ".lock") while
// it lives; held() is false when another process holds it. An empty path
// locks nothing and is always held.
class JournalLock {
 public:
  explicit JournalLock(const std::string& journalPath);
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;
  bool held() const { return held_; }

 private:
  UniqueFd fd_;
  bool held_ = false;
};

// Reads and checks a journal file and maps its status area for writing.
JournalLoad LoadJournal(const std::string& path, UndoJournal& out);

// The journal file in folder (which ends with "/").
std::string JournalPathIn(const std::string& folder);

// The default journal file: the journal in the journal folder, which the
// window and velkaro-cli of one copy share.
std::string DefaultJournalPath();

}  // namespace velkaro
