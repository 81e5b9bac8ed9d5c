#pragma once
// What a row of the list says about its file: the outcome of the run or the
// undo, of writing tags from its name, and why its new name would fail; and
// the words each is shown with (GB18030), in the cells, tooltips and
// velkaro-cli's rows alike.
#include <cstdint>
#include <string>
#include <vector>

namespace velkaro {

enum class RunStatus : uint8_t { None, Renamed, RenameFailed, Undone, UndoFailed };
// The last three are outcomes of writing tags from the names.
enum class Mp3Status : uint8_t {
  None,
  NoTag,
  NotMp3,
  TagsWritten,
  TagsWriteFailed,
  NameNotFitting,
  TagsConverted,      // "转换标签编码" rewrote the text without an encoding
  NothingToConvert,   // no such text beyond ASCII
  TextUnreadable,     // such text the chosen code page cannot read: left as it was
  TagsScriptConverted,  // "简繁转换" of the tags rewrote their texts
  SortTagsWritten,      // "写入拼音排序" wrote sort frames
  SortTagsUnneeded,     // every sort frame the fields ask for is there already, or none is asked for
  NoId3v2Tag,           // sort frames need an ID3v2 tag, which the file lacks: left alone
};
// Why a previewed new name would fail in a run, or why a row of the run
// failed; shown by drawing the row so it stands out, with the reason as its
// tooltip, and printed by velkaro-cli.
enum class NameTrouble : uint8_t {
  None,
  EmptyName,
  DotName,        // "." or ".."
  HasSlash,       // "/" or a NUL byte
  CutCharacter,   // a character cut in two: no form on disk
  TooLong,        // more bytes on disk than the folder's file system allows
  NotMp3,         // the MP3 rule gave no name: not an MP3 file
  NoMp3Tag,       // the MP3 rule gave no name: no tag
  DuplicateName,  // an earlier row of the same folder takes this name
  ListedTwice,
  TargetExists,  // a file the run does not move away holds the name
  FileReplaced,  // the name no longer holds the listed file (run) or the renamed one (undo)
  SystemError,   // the file system refused the move; the item keeps its errno
  NoReading,     // the encoding rule gave no name: its code page does not read the legacy name
  RegexLimit,    // the regular expression gave no name: matching this name passed the engine's limit
  OwnFile,       // the program's own file (its journal, the journal's lock, its settings): never renamed
  NotReached,    // undo: the run was cut off before this row's move, so there is nothing to put back
  NotRenamed,    // undo: the run did not rename this row, so there is no name to put back
};

// The text of a status cell ("更名成功", ...; "" for None), GB18030.
const std::string& RunStatusText(RunStatus status);
const std::string& Mp3StatusText(Mp3Status status);
// The reason shown for a trouble; for SystemError the system's reason for
// systemError (an errno value).
std::string NameTroubleText(NameTrouble trouble, int systemError = 0);
// The same reason as a stable English code for scripts ("target-exists", ...;
// "" for None), from the one table that holds the texts too.
const char* NameTroubleCode(NameTrouble trouble, int systemError = 0);
struct ReasonCode {
  const char* code;
  std::string text;  // GB18030; a system error's own words follow "系统错误："
};
// Every code with its reason, for the manual page.
std::vector<ReasonCode> AllReasonCodes();
inline bool IsSuccess(RunStatus s) { return s == RunStatus::Renamed || s == RunStatus::Undone; }

}  // namespace velkaro
