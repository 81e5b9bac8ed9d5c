#pragma once
// The copy of the whole file that a save keeps beside a file it rewrites in
// place (one with other hard links, or whose owner a new file cannot get):
// its name, and what a copy found there after an interrupted save means.
#include <string>
#include <string_view>
#include <system_error>

namespace velkaro {

// ".NAME.velkaro-backup" in filePath's folder.
std::string BackupPathOf(std::string_view filePath);

enum class LeftBackup {
  None,
  SameAsFile,  // a whole copy, and the file is as it was: the save stopped before it changed the file
  Partial,     // the start of the file only (an older version named it before it was complete); the file is as it was
  Whole,       // the whole file as it was before a save that stopped while it rewrote the file
};

// What the copy beside filePath (a path on disk, links resolved) is.
LeftBackup CheckLeftBackup(const std::string& filePath);

// For a save refused because of that copy: where the copy is, whether it is
// whole, and how to put it back or remove it. shownPath is filePath as the
// user knows it (English for velkaro-cli, GB18030 for the windows).
std::string LeftBackupText(const std::string& filePath, std::string_view shownPath);
std::string LeftBackupTextGb(const std::string& filePath, std::string_view shownPath);

// FileErrorText(error), with LeftBackupText added for FileErrc::BackupLeft.
std::string SaveErrorText(const std::string& filePath, std::string_view shownPath, std::error_code error);
std::string SaveErrorTextGb(const std::string& filePath, std::string_view shownPath, std::error_code error);

}  // namespace velkaro
