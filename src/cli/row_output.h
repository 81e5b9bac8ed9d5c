#pragma once
// What preview, rename and undo print: one row per item on standard output,
// as tab-separated text or, with --json, one JSON object a line; the closing
// summary goes to standard error, so that standard output holds rows only.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro::cli {

enum class RowFormat { Tsv, Json };

// A name on disk (bytes) in tab-separated output: UTF-8 as it stands; tab,
// newline, carriage return and backslash as \t, \n, \r, \\; the bytes of
// other control characters (C0, DEL, C1), which a terminal would act on, and
// each byte that is not part of a UTF-8 character as \xHH.
std::string TsvName(std::string_view disk);

// The same name as the text of a JSON string, without the quotes: a byte
// that is not part of a UTF-8 character as \udcHH, the surrogate escape of
// Python's os.fsdecode, so os.fsencode gives the exact bytes back. Control
// characters as \u00HH.
std::string JsonName(std::string_view disk);
// Valid UTF-8 text as the inside of a JSON string.
std::string JsonText(std::string_view utf8);

// The bytes a new name (program text, GB18030) takes on disk, as the rename
// writes it, into disk (whose room serves row after row).
void NewNameOnDisk(const std::string& gb, std::string& disk);

struct Row {
  std::string_view oldName;     // bytes on disk
  std::string_view newName;     // bytes on disk
  std::string_view folder;      // bytes on disk, ends with "/"
  const char* outcome;          // JSON: "ok", "trouble", "renamed", "failed", "undone", "skipped"
  std::string_view tsvOutcome;  // UTF-8 third column; "" for none
  std::string_view reason;      // UTF-8, "" for none
  const char* code = "";        // the reason as a stable English word (NameTroubleCode), "" for none
};

// TSV: old, new[, outcome]; with folderColumn the folder first. JSON: old,
// new, folder, outcome, reason, code, and old_hex, new_hex, folder_hex for a
// name that is not UTF-8 (its exact bytes, which jq keeps).
class RowWriter {
 public:
  explicit RowWriter(RowFormat format, bool folderColumn = false) : format_(format), folderColumn_(folderColumn) {}
  ~RowWriter() { Flush(); }
  void Add(const Row& row);
  // Rows written as they come (a run's rows as its moves happen): each is
  // out within about 50 ms, or once the next row comes when moves are
  // slower than that; a quick run still writes in large blocks.
  void Stream() { stream_ = true; }
  // Writes the rows out, then the summary (GB18030, "\r\n" line ends) to
  // standard error in UTF-8.
  void Summary(const std::string& gb);
  void Flush();

 private:
  RowFormat format_;
  bool folderColumn_;
  bool stream_ = false;
  int64_t lastFlush_ = 0;  // steady clock, ns
  std::string out_;
};

}  // namespace velkaro::cli
