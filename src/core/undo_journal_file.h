#pragma once
// The journal file: its versions, how it is written and read, its lock and
// where it lives. The journal's state in memory is UndoJournal's
// (undo_journal.h); this unit knows only the file's bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace velkaro {

class UndoJournal;
class FileHandle;

enum class JournalLoad {
  Ok,
  Missing,     // no journal file: nothing was run, or it was removed
  Damaged,     // truncated or garbled: cannot be trusted to move anything
  Unwritable,  // readable, but its outcomes could not be recorded
};

// What a path holds that a run must not write its journal over.
enum class JournalPathProblem {
  None,         // nothing there, an empty file, or an earlier journal of this program
  NotAFile,     // a folder, a link, a device, a pipe or a socket
  NotAJournal,  // a file with other contents (a song, a text): a run would replace it
};

// Asked before a run takes the journal's lock and writes its journal.
JournalPathProblem CheckJournalPath(const std::string& path);

// Where the parts a run writes while it moves sit in a journal file.
struct JournalFileAreas {
  size_t statusOffset = 0;  // the status line: one byte per step
  size_t birthsOffset = 0;  // the identity area: a birth time per item; 0 for a file without one
};

// A birth time in the identity area: kBirthWidth hex digits.
constexpr size_t kBirthWidth = 16;
void WriteBirthSlot(char* slot, int64_t birthNs);

// Writes journal to path (through a new file renamed over it) and flushes it;
// nullptr when the file cannot be written. areas tells where its live parts are.
std::unique_ptr<FileHandle> WriteJournalFile(const std::string& path, const UndoJournal& journal,
                                             JournalFileAreas& areas);

// Reads a journal from the bytes of its file; false when they are not a whole,
// sound journal of a version this program knows.
bool ParseJournalFile(std::string_view text, UndoJournal& out, JournalFileAreas& areas);

// Reads and checks a journal file and maps its status area for writing.
JournalLoad LoadJournal(const std::string& path, UndoJournal& out);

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

// The journal file in folder (which ends with "/").
std::string JournalPathIn(const std::string& folder);

// The default journal file: the journal in the journal folder, which the
// window and velkaro-cli of one copy share.
std::string DefaultJournalPath();

}  // namespace velkaro
