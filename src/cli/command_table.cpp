// Every command of velkaro-cli, one row each (see commands.h for how to add one).
#include "cli/commands.h"

#include <iostream>

namespace velkaro::cli {

// The functions the table's rows point to, one per command, declared here so each row below can
// name the one that runs it; each takes the arguments parsed for its command.
int RunTags(const ParsedArgs& args);
int RunTagWrite(const ParsedArgs& args);
int RunTagRemove(const ParsedArgs& args);
int RunTagsFromNames(const ParsedArgs& args);
int RunTagConvert(const ParsedArgs& args);
int RunTagPinyinSort(const ParsedArgs& args);
int RunPreviewCommand(const ParsedArgs& args);
int RunRenameCommand(const ParsedArgs& args);
int RunUndoCommand(const ParsedArgs& args);

namespace {

// What the commands that take PATH operands say about them.
constexpr const char* kPathNotes =
    "A PATH that is a file is one item; a folder adds the files directly inside it, in name order.\n"
    "A PATH of '-' stands for the paths read from standard input, one a line (a file named '-'\n"
    "is reached as './-'). '--' ends the options.";

// Added to the help notes of preview, rename and undo, the three commands that print one row per
// item, after kPathNotes for the two that take PATH operands; it spells out the escaping and the
// JSON fields a script reading standard output relies on.
constexpr const char* kRowNotes =
    "Standard output holds one row per item and nothing else; messages and the closing summary\n"
    "go to standard error. In the tab-separated rows, tab, newline, carriage return and backslash\n"
    "are written as \\t, \\n, \\r and \\\\, other control characters and each byte that is not part\n"
    "of a UTF-8 character as \\xHH. With --json each row is an object: old, new, folder, outcome\n"
    "(ok, trouble, renamed, failed, undone, or skipped: the program's own file, or at undo a row a\n"
    "killed run never reached), reason (in Chinese, \"\" for none), code (the reason as a stable English\n"
    "word, listed in the manual page); a name that is not UTF-8 comes with its\n"
    "bytes in hexadecimal too, as old_hex, new_hex or folder_hex.";

}  // namespace

// Built once, on the first call, as a function-local static, so every later call returns the same
// vector. Pointers into it, such as those CommandNamed hands out, stay valid for the rest of the
// program. The order of the rows is the order in which BashCompletion lists the command words and
// writes its case arms.
const std::vector<CommandSpec>& CommandTable() {
  using enum Cmd;
  // Each row gives the command's id, the word typed for it, its operand synopsis, a one-line
  // summary, the longer notes and the function to run. An empty operand synopsis, as undo has,
  // makes BashCompletion set operands=0 for that command, so bash offers no file names after it.
  // Notes made with std::string(...) + kPathNotes are joined while the table is built.
  static const std::vector<CommandSpec> commands = {
      {Tags, "tags", "FILE...", "both tags of each file",
       "Readable blocks by default; --tsv: the file, 1 or 0 for an ID3v1 and an ID3v2 tag, the twelve\n"
       "ID3v2 fields and the seven ID3v1 fields, tab-separated; --json: one object a file.",
       RunTags},
      {TagWrite, "tag-write", "FILE", "edit one tag of a file: only the fields given change",
       "The other fields, frames the program does not show (pictures, lyrics) and the other tag stay\n"
       "as they are. A missing tag is created.",
       RunTagWrite},
      {TagRemove, "tag-remove", "FILE", "remove one tag of a file; a file without it is left as it is", "",
       RunTagRemove},
      {TagsFromNames, "tags-from-names", "PATH...",
       "read tag fields from each name by a pattern and write them into the tags",
       std::string("Each row: the old name, the fields read, and (unless --dry-run) the outcome. The last\n"
                   "line, on standard error, gives the totals: written, skipped, failed. A name that does not\n"
                   "fit the pattern is skipped and does not change the exit status: it is 1 only when a file\n"
                   "could not be written or a path could not be read.\n") +
           kPathNotes,
       RunTagsFromNames},
      {TagConvert, "tag-convert", "PATH...",
       "read tag text without an encoding in a code page and write it again as Unicode",
       std::string("Each encoding-0 text frame of the ID3v2 tag that is not plain ASCII is rewritten in\n"
                   "UTF-16 and the ID3v1 fields are written again so that they read back (Latin-1, else GBK);\n"
                   "other frames and the audio stay as they are. Each file is followed by its texts before\n"
                   "and after and, unless --dry-run, its outcome. --from is required, unless --chinese converts\n"
                   "the text fields of both tags to a Chinese script instead (frames of fields that do not\n"
                   "change stay as they are).\n") +
           kPathNotes,
       RunTagConvert},
      {TagPinyinSort, "tag-pinyin-sort", "PATH...",
       "write the ID3v2 sort frames of artist, album and title from their pinyin",
       std::string("TSOP, TSOA and TSOT get the pinyin of the artist, album and title: each syllable\n"
                   "capitalised, syllables apart (周杰伦 -> Zhou Jie Lun), other characters as they are, so\n"
                   "players sort Chinese names among Latin ones. A field without Han characters asks for no\n"
                   "frame and leaves one it has alone; a file without an ID3v2 tag is skipped (tag-write\n"
                   "can give it one first). Other frames and the audio stay as they are. Each file is\n"
                   "followed by each frame before and after and, unless --dry-run, its outcome; the totals\n"
                   "go to standard error.\n") +
           kPathNotes,
       RunTagPinyinSort},
      {Preview, "preview", "PATH...", "the new name each item would get; nothing moves",
       std::string("Each row: old name, tab, new name. Without rule options it shows the general\n"
                   "rule's start state.\n") +
           kPathNotes + "\n" + kRowNotes,
       RunPreviewCommand},
      {Rename, "rename", "PATH...", "rename every item inside its own folder, in list order",
       std::string("Each row: old name, new name, outcome, printed as the move happens. At least one rule\n"
                   "option is required. No file is ever overwritten; the moves are recorded in the journal\n"
                   "before the first one, so that undo can reverse the run even after it was killed.\n"
                   "On a terminal, a run longer than a second shows its progress on standard error.\n") +
           kPathNotes + "\n" + kRowNotes,
       RunRenameCommand},
      {Undo, "undo", "", "reverse the last rename, even one killed part-way",
       std::string("Each row: the name before the undo, the name after it, outcome.\n") + kRowNotes, RunUndoCommand},
  };
  return commands;
}

// A linear search over the table by exact word; the first row whose name matches wins. An unknown
// or partial word, such as "renam", gives nullptr, which the caller must check before using the
// result.
const CommandSpec* CommandNamed(std::string_view name) {
  for (const CommandSpec& c : CommandTable())
    if (c.name == name) return &c;
  return nullptr;
}

// Wraps text in the Chinese curly quotes the GB18030 messages use; the text itself is copied as it
// is, with no escaping of any quote marks already inside it.
std::string Quoted(std::string_view text) { return "“" + std::string(text) + "”"; }

// Prefixes the message with the command's full name. With command "rename" and message M it writes
// "velkaro-cli rename: M", then a new line and 用“velkaro-cli rename --help”查看用法。 on standard
// error. An empty command leaves just "velkaro-cli" as the prefix. It returns kUsageError, so a
// caller can pass the result on directly as its own return value.
int UsageError(std::string_view command, const std::string& message) {
  const std::string where = command.empty() ? "velkaro-cli" : "velkaro-cli " + std::string(command);
  std::cerr << where << ": " << message << "\n用" << Quoted(where + " --help") << "查看用法。\n";
  return kUsageError;
}

}  // namespace velkaro::cli
