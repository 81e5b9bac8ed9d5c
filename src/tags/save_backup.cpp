/*
 * Classifies a backup copy left beside a file and turns it into the message for a refused save.
 * CheckLeftBackup resolves the file's links, opens the copy and the file, and compares their sizes
 * and leading bytes. The text functions choose their wording by that result and name the copy by
 * the path the user knows. The English wording gives shell commands with every path single-quoted.
 */
#include "tags/save_backup.h"

#include <climits>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/file_error.h"
#include "platform/file_layer.h"
#include "platform/path_split.h"
#include "tags/file_error_text.h"

namespace velkaro {
namespace {

// Compares the copy with the file in pieces: a song is too large to hold twice.
// True when the copy's bytes are the file's first bytes.
bool IsPrefixOf(FileHandle& copy, uint64_t copySize, FileHandle& file) {
  // One mebibyte per read: the two buffers are all the memory the comparison holds, whatever the
  // song's size.
  constexpr size_t kPiece = 1 << 20;
  std::string a(kPiece, '\0'), b(kPiece, '\0');
  for (uint64_t at = 0; at < copySize;) {
    // The last piece is shorter: a copy of 2.5 MiB is read as 1 MiB, 1 MiB, then 0.5 MiB.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kPiece, copySize - at));
    FileResult<size_t> gotA = copy.ReadAt(at, a.data(), n), gotB = file.ReadAt(at, b.data(), n);
    // A short or failed read of either file counts as a mismatch, so a file shorter than the copy
    // is never taken as its start.
    if (!gotA || !gotB || *gotA != n || *gotB != n || a.compare(0, n, b, 0, n) != 0) return false;
    at += n;
  }
  return true;
}

std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  // When realpath fails, for example because the file does not exist, the path is used as given.
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string ShownBackupPath(std::string_view shownPath) {
  const PathParts parts = SplitPath(shownPath);
  return std::string(parts.folder) + "." + std::string(parts.name) + ".velkaro-backup";
}

std::string Quoted(std::string_view path) {
  std::string out = "'";
  // Each single quote becomes '\'' (close, escaped quote, reopen), so a name such as it's.mp3
  // pastes into a shell as one word.
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string BackupPathOf(std::string_view filePath) {
  const PathParts parts = SplitPath(filePath);
  return std::string(parts.folder) + "." + std::string(parts.name) + ".velkaro-backup";
}

LeftBackup CheckLeftBackup(const std::string& filePath) {
  // Links are resolved first, so the copy is looked for beside the real file rather than beside a
  // link to it.
  const std::string target = ResolvedPath(filePath);
  FileLayer& layer = SystemFileLayer();
  FileResult<std::unique_ptr<FileHandle>> copy = layer.Open(BackupPathOf(target), OpenMode::Read);
  // Only a missing copy means None. A copy that exists but cannot be opened is taken as Whole, the
  // case that asks for the user's care.
  if (!copy) return copy.error() == std::errc::no_such_file_or_directory ? LeftBackup::None : LeftBackup::Whole;
  FileResult<std::unique_ptr<FileHandle>> file = layer.Open(target, OpenMode::Read);
  FileResult<uint64_t> copySize = (*copy)->Size();
  if (!file || !copySize) return LeftBackup::Whole;
  FileResult<uint64_t> fileSize = (**file).Size();
  // A copy is only ever written from the start of the unchanged file, so one
  // that is the file's start was stopped before the file was touched. Any
  // other is what the file was: the save stopped while it rewrote the file.
  if (!fileSize || *copySize > *fileSize || !IsPrefixOf(**copy, *copySize, **file)) return LeftBackup::Whole;
  // Example: a 4 MB copy matching a 4 MB file is SameAsFile. A 1 MB copy matching that file's
  // first 1 MB is Partial.
  return *copySize == *fileSize ? LeftBackup::SameAsFile : LeftBackup::Partial;
}

std::string LeftBackupText(const std::string& filePath, std::string_view shownPath) {
  const std::string backup = ShownBackupPath(shownPath);
  switch (CheckLeftBackup(filePath)) {
    case LeftBackup::None:
      return {};
    case LeftBackup::SameAsFile:
      return backup + " is a whole copy of the file, which an interrupted save left before it changed the file; "
                      "the file is as it was. Remove the copy to save again: rm " + Quoted(backup);
    case LeftBackup::Partial:
      return backup + " is an incomplete copy (an interrupted save stopped while copying); the file itself was not "
                      "changed. Remove the copy to save again: rm " + Quoted(backup);
    case LeftBackup::Whole:
      break;
  }
  return backup + " is the whole file as it was before a save that was interrupted while it rewrote the file. "
                  "Put it back (cp writes into the file itself, so its other hard links get it too): cp " +
         Quoted(backup) + " " + Quoted(shownPath) + " && rm " + Quoted(backup);
}

std::string LeftBackupTextGb(const std::string& filePath, std::string_view shownPath) {
  const std::string backup = ShownBackupPath(shownPath);
  switch (CheckLeftBackup(filePath)) {
    case LeftBackup::None:
      return {};
    case LeftBackup::SameAsFile:
      return Gb("备份文件 ") + backup +
             Gb(" 是文件的完整副本：上次保存在改动文件之前被中断，文件本身未变。删除这个备份文件后即可再次保存。");
    case LeftBackup::Partial:
      return Gb("备份文件 ") + backup +
             Gb(" 不完整（上次保存在复制时被中断），文件本身未变。删除这个备份文件后即可再次保存。");
    case LeftBackup::Whole:
      break;
  }
  return Gb("备份文件 ") + backup +
         Gb(" 是完整的原文件：上次保存在改写文件时被中断，文件可能已损坏。请用它恢复文件（把备份的内容复制到原文件中，"
            "其他硬链接也随之恢复，例如 cp 备份文件 原文件），然后删除备份文件。");
}

std::string SaveErrorText(const std::string& filePath, std::string_view shownPath, std::error_code error) {
  std::string text = FileErrorText(error);
  if (error == FileErrc::BackupLeft) {
    // An empty text, meaning no copy is found now, leaves the plain error text without a trailing
    // colon.
    if (std::string more = LeftBackupText(filePath, shownPath); !more.empty()) text += ": " + more;
  }
  return text;
}

std::string SaveErrorTextGb(const std::string& filePath, std::string_view shownPath, std::error_code error) {
  std::string text = FileErrorTextGb(error);
  if (error == FileErrc::BackupLeft) {
    if (std::string more = LeftBackupTextGb(filePath, shownPath); !more.empty()) text += Gb("：") + more;
  }
  return text;
}

}  // namespace velkaro
