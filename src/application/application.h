#pragma once
// The program's state and the operations both front ends drive: the list,
// the settings, the last run's journal, the listings kept for the preview,
// the list's sort and the commands' enabled states. The window shows what
// these return as boxes and cells, velkaro-cli as lines; neither keeps state
// of its own beyond its widgets or its options.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collect/filter.h"
#include "collect/list_editing.h"
#include "core/app_settings.h"
#include "core/pinyin_sort_tags.h"
#include "core/rename_commands.h"
#include "core/rename_list.h"
#include "core/rename_run.h"
#include "core/rule_choice.h"
#include "core/tag_script_conversion.h"
#include "core/tag_text_conversion.h"
#include "core/tags_from_names.h"
#include "core/undo_journal.h"
#include "platform/dialogs.h"
#include "platform/folder_contents.h"

namespace velkaro {

// What a command has to tell its user once it is done, GB18030: the window
// shows it in a box, velkaro-cli on standard error.
struct Report {
  bool warning = false;  // something failed or was refused
  std::string text;
};

// How the list is used, which decides what it asks the disk.
enum class ListUse {
  Window,   // kept for many previews and runs: each file's identity asked, listings watched
  ReadOnce,  // read once and let go, never renamed (velkaro-cli preview, tags-from-names)
  RunOnce,  // renamed right after it is listed (velkaro-cli rename)
};

struct ApplicationOptions {
  std::string settingsFolder = {};  // holds config.ini and dir.txt (ends with "/"); "" for none
  std::string journalPath = {};     // the rename journal; "" keeps it in memory only
  ListUse use = ListUse::Window;
  // Without settingsFolder: the folder of the settings of this copy's window,
  // whose files a run leaves alone though they are not read here.
  std::string otherSettingsFolder = {};
};

// The enabled states of the commands that follow the list and the journal.
struct CommandStates {
  bool preview = false;  // "预览"
  bool rename = false;   // "开始命名"
  bool undo = false;     // "撤消"
  bool operator==(const CommandStates&) const = default;
};

struct AddOutcome {
  int added = 0;
  int unreadableFolders = 0;  // folders below a chosen one that could not be read
  // "跳过无法读取的目录 N 个" when some were skipped, else "".
  std::string note;
};

struct RenameOutcome {
  RunResult run;
  Report report;
  // Nothing moved: the "新文件名" cells held something other than new names
  // (fields read from names, a tag conversion's plan), so the rule's names
  // were previewed instead, for the user to see before a run.
  bool previewedInstead = false;
};

enum class UndoRefusal {
  None,
  Busy,           // another run or undo holds the journal
  NoJournal,      // no run recorded
  Damaged,        // the journal is truncated or garbled
  Unwritable,     // its outcomes could not be recorded
  AlreadyUndone,  // every move was already reversed
};

// Why an undo moved nothing, in words for the user (GB18030).
std::string UndoRefusalText(UndoRefusal refusal);

struct UndoOutcome {
  UndoRefusal refusal = UndoRefusal::None;
  UndoResult result;
  Report report;
};

// The list's sort as the header shows it.
struct SortState {
  std::optional<SortKey> key;  // none: the order items were added or moved in
  bool ascending = true;
};

class Application {
 public:
  explicit Application(ApplicationOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The rows, for a view to show and the front ends to read; changed only
  // through the operations below.
  const RenameList& list() const { return list_; }
  // For the list model, which follows the rows as an observer.
  void SetListObserver(ListObserver* observer) { list_.SetObserver(observer); }

  // --- Settings, read once at start and written once at the end.
  // The settings window edits them in place.
  const AppSettings& settings() const { return settings_; }
  AppSettings& settings() { return settings_; }
  // Where the window stood when it was last closed.
  const WindowPlace& savedWindowPlace() const { return savedPlace_; }
  // Writes the settings and the window's place into config.ini in one go;
  // false when it cannot be written.
  bool SaveSettings(const std::optional<WindowPlace>& place);
  // Why the last SaveSettings could not write them, for the user (GB18030).
  std::string SettingsUnsavedText() const;

  // --- Adding items. Every add enables the list commands, even one that
  // found no file; velkaro-cli's adds keep the listings for the preview. The
  // caller previews afterwards with the rule it shows.
  AddOutcome AddFolder(const DiskPath& folder);
  AddOutcome AddFolderTree(const DiskPath& folder);
  AddOutcome AddPaths(const std::vector<DiskPath>& paths, bool withSubfolders = false);
  AddOutcome Append(const std::vector<FileOnDisk>& files);
  // The add-files dialog, starting in the folder last used; remembers the
  // picked folder (in dir.txt too).
  AddOutcome AddFiles(Dialogs& dialogs);
  // A folder chosen with the folder browser: the next dialog opens there.
  void NoteChosenFolder(DiskPath folder) { lastUsedFolder_ = std::move(folder); }
  // Where the folder browser and the add-files dialog open: the folder last
  // chosen or picked from this session, else the one dir.txt keeps, else "".
  DiskPath FolderToStartIn() const;

  // --- Preview.
  // The new names of the leading rows (all of them with allItems), checked
  // against the disk; pays whatever typing left owed.
  void Preview(const RuleChoice& rule, bool allItems);
  // A changed rule box: a long list gets the shownRows rows in view now and
  // the rest once typing pauses (CompletePreview). True when some is owed.
  bool PreviewTyped(const RuleChoice& rule, int shownRows);
  void CompletePreview(const RuleChoice& rule);
  bool previewOwed() const { return previewOwed_; }
  // Every row's new name and what would stop it, without the cells a view
  // shows (velkaro-cli prints the rows itself).
  void ComputeNewNames(const RuleChoice& rule);

  // --- The run and its undo.
  // Renames every item to the name the rule gives, which the "新文件名"
  // cells show; when they show something else (see RenameOutcome), previews
  // the rule's names instead and moves nothing.
  RenameOutcome Rename(const RuleChoice& rule, const RunFeedback& feedback = {});
  // Undoes the last run: the one this object made, or the one the journal
  // file records. The caller has asked the user first.
  UndoOutcome Undo(const RunFeedback& feedback = {});
  // The last run's journal: every item's names before and after, for
  // velkaro-cli's rows.
  const UndoJournal& journal() const { return journal_; }

  // --- Editing the list. A change of the rows' order or membership empties
  // the new names shown; the caller previews again as typing would.
  void DeleteRows(const std::vector<int>& rows);
  void Clear();
  // Returns where the moved rows are now; a moved list is no longer sorted.
  std::vector<int> MoveRows(const std::vector<int>& rows, bool up);
  // Sorts by key, reversing the order when it is sorted by key already.
  void SortBy(SortKey key);
  const SortState& sort() const { return sort_; }
  FilterResult Filter(const FilterSettings& settings);
  std::vector<int> UntaggedRows() const;

  // --- MP3 tags.
  // Why tags cannot be written from names with this pattern and these tag
  // versions, or nullopt when they can.
  std::optional<Report> TagsFromNamesProblem(const std::string& pattern, bool v1, bool v2) const;
  // The fields read from every name, shown in the "新文件名" cells.
  std::vector<NameTagFields> PreviewTagsFromNames(const std::string& pattern);
  // The question asked before the fields are written.
  static std::string TagsFromNamesQuestion(const std::vector<NameTagFields>& fields, bool v1, bool v2);
  // The tags' text without an encoding is read under tagText (the setting "标签文字编码").
  TagsFromNamesTotals WriteTagsFromNames(const std::vector<NameTagFields>& fields, bool v1, bool v2,
                                         CodePage tagText = CodePage::Auto);
  static Report TagsFromNamesReport(const TagsFromNamesTotals& totals);

  // --- Tag text without an encoding ("转换标签编码"): read under page and
  // written again so that every player reads it. The plan of every row, shown
  // in the "新文件名" cells; the question asked before writing; the writing.
  std::vector<TagConversion> PreviewTagConversion(CodePage page);
  static std::string TagConversionQuestion(const std::vector<TagConversion>& plans, CodePage page);
  TagConversionTotals ConvertTagTexts(const std::vector<TagConversion>& plans);
  // --- 简繁转换 of the tags' text fields, after the corrections of the
  // settings folder; shown and written as above.
  std::vector<TagConversion> PreviewTagScriptConversion(ChineseScript to);
  static std::string TagScriptQuestion(const std::vector<TagConversion>& plans, ChineseScript to);
  TagConversionTotals ConvertTagScripts(const std::vector<TagConversion>& plans);
  // --- "写入拼音排序": the ID3v2 sort frames of the artist, album and title
  // from their pinyin; shown and written as above.
  std::vector<TagConversion> PreviewPinyinSortTags();
  static std::string PinyinSortQuestion(const std::vector<TagConversion>& plans);
  TagConversionTotals WritePinyinSortTags(const std::vector<TagConversion>& plans);
  // The one line that sums up a tag change over the list ("标签简繁转换完成：
  // 转换 3 个，失败 0 个，跳过 1 个。"), and the window's report: that line and
  // what the ID3v1 tags could not keep.
  enum class TagChange { Encoding, Script, PinyinSort };
  static std::string TagChangeSummary(TagChange change, const TagConversionTotals& totals);
  static Report TagChangeReport(TagChange change, const TagConversionTotals& totals);
  // The tag window's file of row: its path on disk, and as it is shown.
  DiskPath DiskPathOf(int row) const { return list_.DiskPath(row); }
  Gb18030 ShownPathOf(int row) const;
  // After the tag window saved row's file, perhaps through a new file: the
  // run must still take it for the file that was listed.
  void TagsSaved(int row) { list_.RefreshIdentity(row); }

  // --- What the window shows besides the rows.
  CommandStates commands() const { return commands_; }
  std::string FileCountText() const;
  std::string AutoPreviewText() const;

  // The rows for the list view's model, which registers as their observer
  // and marks cells, and for tests that set a cell by hand.
  RenameList& mutableList() { return list_; }

 private:
  AddOutcome AfterAdd(int countBefore, int unreadableFolders);
  void ListEmptied();
  void RowsChanged();
  RunOptions RunOptionsNow() const;

  ApplicationOptions options_;
  AppSettings settings_;
  WindowPlace savedPlace_;
  RenameList list_;
  // What the preview checks new names against: listings kept while a folder
  // watch reports no change (the window), or the listings the scans just read.
  std::unique_ptr<ListedFolderContents> folderContents_;
  UndoJournal journal_;  // the last run, for undo
  bool previewOwed_ = false;
  // The "新文件名" cells show the names of the last preview (not the fields
  // of tags from names or a tag conversion's plans).
  bool cellsShowNames_ = true;
  SortState sort_;
  CommandStates commands_;
  DiskPath lastUsedFolder_;
};

}  // namespace velkaro
