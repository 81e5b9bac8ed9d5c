/*
 * Holds the list, the settings, the undo journal and the folder listings behind one object, and
 * turns each user command into calls on the core functions while keeping the command states and
 * two preview flags in step. Additions go through AfterAdd, row changes through RowsChanged, which
 * drops the new names, and an emptied list through ListEmptied. previewOwed_ records whether a
 * typed preview left rows for CompletePreview, and cellsShowNames_ records whether the new-name
 * column shows names or tag fields, which Rename checks before moving anything. The ListUse given
 * at construction decides the listing watch, the identity mode and the run options.
 */
#include "application/application.h"

#include <algorithm>

#include "collect/add_files.h"
#include "collect/add_paths.h"
#include "collect/folder_scan.h"
#include "collect/folder_tree_scan.h"
#include "collect/last_folder_file.h"
#include "core/name_trouble.h"
#include "core/preview.h"
#include "core/settings_file.h"
#include "core/shown_name.h"
#include "platform/file_system.h"
#include "platform/codepage.h"

namespace velkaro {
namespace {

// Below this many rows past the view the whole preview is quick enough to wait for.
constexpr int kRowsWorthDeferring = 10000;

std::unique_ptr<ListedFolderContents> FolderContentsFor(ListUse use) {
  // The window previews the same folders again and again: a watch tells when
  // their listings must be read anew. velkaro-cli previews once, with the
  // listings its scan has just read.
  return std::make_unique<ListedFolderContents>(use == ListUse::Window ? MakeInotifyWatch() : nullptr);
}

// A list that is only read never runs, so it need not know which file each
// name holds; one renamed right after it is listed takes the listing's inode
// numbers, which the run checks after its moves.
Identities IdentitiesFor(ListUse use) {
  switch (use) {
    case ListUse::Window:
      break;
    case ListUse::ReadOnce:
      return Identities::None;
    case ListUse::RunOnce:
      return Identities::FromListing;
  }
  // ListUse::Window breaks out of the switch to this return and takes Identities::Asked.
  return Identities::Asked;
}

// The report's flag is set when any item failed; the text is passed through as given.
Report Summary(std::string text, bool allSucceeded) { return {!allSucceeded, std::move(text)}; }

}  // namespace

std::string UndoRefusalText(UndoRefusal refusal) {
  switch (refusal) {
    case UndoRefusal::None:
      // No refusal gives empty text.
      return {};
    case UndoRefusal::Busy:
      return JournalBusyText();
    case UndoRefusal::NoJournal:
      return Gb("没有可以撤消的更名操作。");
    case UndoRefusal::Damaged:
      return Gb("撤消记录已损坏，本次没有移动任何文件。");
    case UndoRefusal::Unwritable:
      return Gb("无法写入撤消记录，本次没有移动任何文件。");
    case UndoRefusal::AlreadyUndone:
      return Gb("上一次的操作已经撤消过了，本次没有移动任何文件。");
  }
  return {};
}

namespace {

}  // namespace

Application::Application(ApplicationOptions options)
    : options_(std::move(options)),
      list_(IdentitiesFor(options_.use)),
      folderContents_(FolderContentsFor(options_.use)) {
  // Without a settings folder nothing is read, and savedPlace_ keeps its empty value.
  if (options_.settingsFolder.empty()) {
    settings_ = AppSettings::Defaults();
  } else {
    SettingsFile file = LoadSettingsFile(ConfigPath(options_.settingsFolder));
    settings_ = std::move(file.settings);
    savedPlace_ = std::move(file.place);
  }
}

// The list's observer is cleared before the members are destroyed.
Application::~Application() { list_.SetObserver(nullptr); }

bool Application::SaveSettings(const std::optional<WindowPlace>& place) {
  // With no settings folder nothing is written, and the save counts as done.
  if (options_.settingsFolder.empty()) return true;
  return SaveSettingsFile(ConfigPath(options_.settingsFolder), settings_, place);
}

std::string Application::SettingsUnsavedText() const {
  return velkaro::SettingsUnsavedText(ConfigPath(options_.settingsFolder));
}

AddOutcome Application::AfterAdd(int countBefore, int unreadableFolders) {
  // The program's own files are never items: listed, they would take numbers
  // from the files that are renamed.
  const std::vector<int> own = RowsOfOwnFiles(list_, countBefore, list_.count(), OwnFilesOf(RunOptionsNow()));
  if (!own.empty()) list_.RemoveRows(own);
  commands_.preview = commands_.rename = true;
  // The added count is taken after the removal: adding 5 rows to 10 rows, with one of them an own
  // file, gives 4.
  AddOutcome outcome{list_.count() - countBefore, unreadableFolders, ""};
  if (unreadableFolders > 0)
    outcome.note = Gb("跳过无法读取的目录 ") + std::to_string(unreadableFolders) + Gb(" 个");
  return outcome;
}

AddOutcome Application::AddFolder(const DiskPath& folder) {
  const int before = list_.count();
  list_.AppendFolder(ScanFolder(folder));
  return AfterAdd(before, 0);
}

AddOutcome Application::AddFolderTree(const DiskPath& folder) {
  const int before = list_.count();
  FolderTreeScan scan = ScanFolderTree(folder);
  list_.AppendFolders(scan.folders);
  return AfterAdd(before, scan.unreadableFolders);
}

AddOutcome Application::AddPaths(const std::vector<DiskPath>& paths, bool withSubfolders) {
  const int before = list_.count();
  // Only a list previewed once checks its new names against the listings its
  // scan read; a run asks the disk just before each move, so holding the
  // listings through it would only raise its peak memory.
  ListedFolderContents* keep = options_.use == ListUse::ReadOnce ? folderContents_.get() : nullptr;
  const AddPathsResult r = velkaro::AddPaths(list_, paths, withSubfolders, keep);
  return AfterAdd(before, r.unreadableFolders);
}

AddOutcome Application::Append(const std::vector<FileOnDisk>& files) {
  const int before = list_.count();
  list_.Append(files);
  return AfterAdd(before, 0);
}

AddOutcome Application::AddFiles(Dialogs& dialogs) {
  const int before = list_.count();
  // When no file is added, an empty outcome is returned: AfterAdd does not run and the commands
  // stay as they were.
  if (velkaro::AddFiles(list_, dialogs, LastFolderFilePath(DiskPath(options_.settingsFolder)), lastUsedFolder_) == 0)
    return {};
  // The folder of the first new row becomes the start folder for the next file dialog.
  lastUsedFolder_ = list_.folderOf(before).disk;
  return AfterAdd(before, 0);
}

DiskPath Application::FolderToStartIn() const {
  // The folder used in this session wins; without it, and without a settings folder, the answer is
  // empty.
  if (!lastUsedFolder_.empty() || options_.settingsFolder.empty()) return lastUsedFolder_;
  // Read only where it exists: opening it would create it.
  const DiskPath dirTxt = LastFolderFilePath(DiskPath(options_.settingsFolder));
  if (!PathExists(dirTxt.bytes())) return {};
  return OpenLastFolder(dirTxt).value_or(DiskPath());
}

void Application::Preview(const RuleChoice& rule, bool allItems) {
  // A full preview owes nothing, whatever PreviewTyped left behind.
  previewOwed_ = false;
  // Without automatic preview only the "预览" command fills the cells.
  if (allItems || settings_.automaticPreview == 1) cellsShowNames_ = true;
  RunPreview(list_, settings_, rule, allItems, *folderContents_);
}

bool Application::PreviewTyped(const RuleChoice& rule, int shownRows) {
  // A preview done whole owes nothing, whatever an earlier key left owed.
  if (settings_.automaticPreview == 1) cellsShowNames_ = true;
  // RunPreviewPart is given the shown rows and kRowsWorthDeferring; its result, whether rows were
  // left unpreviewed, is kept for CompletePreview.
  previewOwed_ = RunPreviewPart(list_, settings_, rule, shownRows, kRowsWorthDeferring, *folderContents_);
  return previewOwed_;
}

void Application::CompletePreview(const RuleChoice& rule) {
  // Previews all rows only when PreviewTyped left some; that full preview then clears the flag.
  if (previewOwed_) Preview(rule, false);
}

void Application::ComputeNewNames(const RuleChoice& rule) {
  // The rule is applied first so that MarkNameTrouble checks the new names just made.
  ApplyCurrentRule(list_, list_.count(), rule);
  MarkNameTrouble(list_, list_.count(), *folderContents_);
}

RunOptions Application::RunOptionsNow() const {
  // velkaro-cli must not move what it cannot undo; the window keeps the
  // journal in memory when its file cannot be written.
  const bool script = options_.use != ListUse::Window;
  // script holds for both single-run uses, the third field holds only for RunOnce, and the list of
  // settings files starts empty.
  RunOptions run{options_.journalPath, script, options_.use == ListUse::RunOnce, {}};
  const std::string& settings =
      options_.settingsFolder.empty() ? options_.otherSettingsFolder : options_.settingsFolder;
  // The settings folder, or failing that the other settings folder, names the two files that
  // AfterAdd keeps out of the list.
  if (!settings.empty()) run.settingsFiles = {ConfigPath(settings), LastFolderFilePath(DiskPath(settings)).bytes()};
  return run;
}

RenameOutcome Application::Rename(const RuleChoice& rule, const RunFeedback& feedback) {
  if (!cellsShowNames_) {
    // A run gives the names the user saw: these cells showed none.
    Preview(rule, true);
    RenameOutcome outcome;
    outcome.run.started = false;
    outcome.previewedInstead = true;
    outcome.report = {true, Gb("“新文件名”一栏显示的是标签内容，不是新文件名；现已按当前规则预览新文件名。"
                               "请核对后再点“开始命名”。")};
    return outcome;
  }
  // Rows left behind by a typed preview get their names before the run, so no row runs with a
  // stale name.
  CompletePreview(rule);
  // begins and ends are optional, and ends is told whether the run started.
  if (feedback.begins) feedback.begins();
  RenameOutcome outcome;
  outcome.run = RunRename(list_, rule, journal_, RunOptionsNow(), feedback.progress, feedback.rowFinished);
  if (feedback.ends) feedback.ends(outcome.run.started);
  // The report is chosen in this order: a busy journal, a refused journal path, a run that never
  // started, then the totals.
  if (outcome.run.journalBusy)
    outcome.report = {true, JournalBusyText()};
  else if (outcome.run.journalRefused != JournalPathProblem::None)
    outcome.report = {true, JournalRefusedText(outcome.run.journalRefused)};
  else if (!outcome.run.started)
    outcome.report = {true, JournalUnwritableText()};
  else
    outcome.report = Summary(RenameSummaryText(outcome.run.count, outcome.run.successes),
                             outcome.run.successes == outcome.run.count);
  // Only a started run leaves something to undo.
  if (outcome.run.started) commands_.undo = true;
  return outcome;
}

UndoOutcome Application::Undo(const RunFeedback& feedback) {
  UndoOutcome outcome;
  // Uses the journal file of the last run in this session, or else the configured path.
  const std::string path = journal_.hasFile() ? journal_.path() : options_.journalPath;
  // Held from before the journal is read: a run starting meanwhile would
  // replace the journal this undo is reversing.
  JournalLock lock(path);
  if (!lock.held()) {
    outcome.refusal = UndoRefusal::Busy;
    outcome.report = {true, UndoRefusalText(outcome.refusal)};
    return outcome;
  }
  // A journal still in memory is reversed as it stands; only an empty one is read from the file,
  // and never from an empty path.
  if (journal_.items.empty() && !path.empty()) {
    switch (LoadJournal(path, journal_)) {
      case JournalLoad::Ok:
        break;
      case JournalLoad::Missing:
        outcome.refusal = UndoRefusal::NoJournal;
        break;
      case JournalLoad::Damaged:
        outcome.refusal = UndoRefusal::Damaged;
        break;
      case JournalLoad::Unwritable:
        outcome.refusal = UndoRefusal::Unwritable;
        break;
    }
    // A loaded journal that was already undone is refused like a missing one.
    if (outcome.refusal == UndoRefusal::None && WasUndone(journal_)) outcome.refusal = UndoRefusal::AlreadyUndone;
    if (outcome.refusal != UndoRefusal::None) {
      // Every refusal clears the in-memory journal, so the next undo reads the file again.
      journal_ = UndoJournal();
      outcome.report = {true, UndoRefusalText(outcome.refusal)};
      return outcome;
    }
  }
  if (feedback.begins) feedback.begins();
  outcome.result = ReverseRun(list_, journal_, feedback.progress);
  // ends gets true, because a reversal that has begun counts as started.
  if (feedback.ends) feedback.ends(true);
  outcome.report =
      Summary(UndoSummaryText(outcome.result.count, outcome.result.successes, outcome.result.notReached),
              outcome.result.successes == outcome.result.count);
  // After one undo there is nothing left to undo until the next run.
  commands_.undo = false;
  return outcome;
}

void Application::ListEmptied() {
  // All commands return to the default states of CommandStates.
  commands_ = CommandStates{};
  previewOwed_ = false;
  cellsShowNames_ = true;  // no cell is left
}

void Application::RowsChanged() {
  // Numbers follow the row, and a removed file no longer moves away: every
  // new name shown may be wrong now. The caller previews again.
  list_.ForgetNewNames();
  previewOwed_ = false;
}

void Application::DeleteRows(const std::vector<int>& rows) {
  const int before = list_.count();
  DeleteSelected(list_, rows);
  // Only a removal that actually happened drops the new names; if the list is then empty, the
  // commands are reset as well.
  if (list_.count() != before) RowsChanged();
  if (list_.count() == 0) ListEmptied();
}

void Application::Clear() {
  ClearList(list_);
  ListEmptied();
}

std::vector<int> Application::MoveRows(const std::vector<int>& rows, bool up) {
  std::vector<int> before = rows;
  std::sort(before.begin(), before.end());
  // The request, sorted and deduplicated, is compared with the returned rows: when they match,
  // nothing counts as moved and the new names stay.
  before.erase(std::unique(before.begin(), before.end()), before.end());
  std::vector<int> now = velkaro::MoveRows(list_, rows, up);
  // A hand-made order is no longer the sorted one.
  if (!now.empty()) sort_.key.reset();
  if (now != before) RowsChanged();
  return now;
}

void Application::SortBy(SortKey key) {
  // Choosing the current key again reverses the order, and a new key starts ascending: name, name,
  // then size gives ascending, descending, ascending.
  sort_.ascending = sort_.key == key ? !sort_.ascending : true;
  sort_.key = key;
  SortList(list_, key, sort_.ascending);
  RowsChanged();
}

FilterResult Application::Filter(const FilterSettings& settings) {
  const int before = list_.count();
  const FilterResult r = FilterList(list_, settings);
  if (list_.count() != before) RowsChanged();
  // "撤消" stays as it is: the journal knows its files by name, not by row.
  if (list_.count() == 0) commands_.preview = commands_.rename = false;
  return r;
}

std::vector<int> Application::UntaggedRows() const { return velkaro::UntaggedRows(list_); }

std::optional<Report> Application::TagsFromNamesProblem(const std::string& pattern, bool v1, bool v2) const {
  // A problem with the pattern is reported before the choice of tag versions is checked.
  if (std::string problem = NamePatternProblem(pattern); !problem.empty()) return Report{true, std::move(problem)};
  if (!v1 && !v2) return Report{true, Gb("请选择要写入的标签（ID3v1、ID3v2）。")};
  return std::nullopt;
}

std::vector<NameTagFields> Application::PreviewTagsFromNames(const std::string& pattern) {
  // The cells now show tag fields, so a later Rename previews before it runs.
  cellsShowNames_ = false;
  return velkaro::PreviewTagsFromNames(list_, pattern);
}

std::string Application::TagsFromNamesQuestion(const std::vector<NameTagFields>& fields, bool v1, bool v2) {
  const auto fitting = std::count_if(fields.begin(), fields.end(), [](const NameTagFields& f) { return f.fits; });
  const std::string versions = v1 && v2 ? "ID3v1 + ID3v2" : (v1 ? "ID3v1" : "ID3v2");
  // With 8 fields of which 6 fit, the question names 6 files and skips 2.
  return Gb("将从文件名读出的字段写入 ") + std::to_string(fitting) + Gb(" 个文件的 ") + versions + Gb(" 标签，跳过 ") +
         std::to_string(fields.size() - fitting) + Gb(" 个不符的文件。是否继续？");
}

TagsFromNamesTotals Application::WriteTagsFromNames(const std::vector<NameTagFields>& fields, bool v1, bool v2,
                                                    CodePage tagText) {
  return velkaro::WriteTagsFromNames(list_, fields, v1, v2, tagText);
}

namespace {

// The warnings of a batch under its totals, a few of them named.
std::string WarningLines(const std::vector<std::string>& warnings) {
  constexpr size_t kNamed = 5;
  std::string text;
  // At most five warnings are listed, each on its own line; 7 warnings give five lines followed by
  // the total of 7.
  for (size_t k = 0; k < warnings.size() && k < kNamed; ++k) text += "\n" + warnings[k];
  if (warnings.size() > kNamed) text += Gb("\n……等 ") + std::to_string(warnings.size()) + Gb(" 个文件");
  return text;
}

}  // namespace

Report Application::TagsFromNamesReport(const TagsFromNamesTotals& totals) {
  // The report is flagged when any file failed or any warning came back.
  return {totals.failed > 0 || !totals.warnings.empty(),
          Gb("标签写入完成：成功 ") + std::to_string(totals.written) + Gb(" 个，失败 ") + std::to_string(totals.failed) +
              Gb(" 个，跳过 ") + std::to_string(totals.skipped) + Gb(" 个。") + WarningLines(totals.warnings)};
}

std::vector<TagConversion> Application::PreviewTagConversion(CodePage page) {
  cellsShowNames_ = false;
  return velkaro::PreviewTagConversion(list_, page);
}

std::string Application::TagConversionQuestion(const std::vector<TagConversion>& plans, CodePage page) {
  const auto converting =
      std::count_if(plans.begin(), plans.end(), [](const TagConversion& p) { return p.Converts(); });
  return Gb("将按 ") + CodePageLabel(page) + Gb(" 读取未注明编码的标签文字，并改写为 Unicode：转换 ") +
         std::to_string(converting) + Gb(" 个文件，跳过 ") + std::to_string(plans.size() - converting) +
         Gb(" 个。是否继续？");
}

TagConversionTotals Application::ConvertTagTexts(const std::vector<TagConversion>& plans) {
  return velkaro::ConvertTagTexts(list_, plans);
}

std::vector<TagConversion> Application::PreviewTagScriptConversion(ChineseScript to) {
  cellsShowNames_ = false;
  // The Chinese corrections from the settings are passed to the script conversion preview.
  return velkaro::PreviewTagScriptConversion(list_, to, SettingsChineseCorrections().get());
}

namespace {

int CountConverting(const std::vector<TagConversion>& plans) {
  // Counts the plans whose Converts() holds; shared by the script question and the pinyin
  // question.
  return static_cast<int>(std::count_if(plans.begin(), plans.end(), [](const TagConversion& p) { return p.Converts(); }));
}

}  // namespace

std::string Application::TagScriptQuestion(const std::vector<TagConversion>& plans, ChineseScript to) {
  const int converting = CountConverting(plans);
  return Gb("将把标签文字转换为") + Gb(ChineseScriptLabel(to)) + Gb("：转换 ") + std::to_string(converting) +
         Gb(" 个文件，跳过 ") + std::to_string(plans.size() - converting) + Gb(" 个。是否继续？");
}

TagConversionTotals Application::ConvertTagScripts(const std::vector<TagConversion>& plans) {
  // Uses the same writer as the encoding conversion, marking converted rows with
  // TagsScriptConverted.
  return velkaro::ConvertTagTexts(list_, plans, Mp3Status::TagsScriptConverted);
}

std::vector<TagConversion> Application::PreviewPinyinSortTags() {
  cellsShowNames_ = false;
  return velkaro::PreviewPinyinSortTags(list_);
}

std::string Application::PinyinSortQuestion(const std::vector<TagConversion>& plans) {
  const int writing = CountConverting(plans);
  return Gb("将按艺术家、专辑、歌曲名的拼音写入 ID3v2 排序字段：写入 ") + std::to_string(writing) +
         Gb(" 个文件，跳过 ") + std::to_string(plans.size() - writing) + Gb(" 个。是否继续？");
}

TagConversionTotals Application::WritePinyinSortTags(const std::vector<TagConversion>& plans) {
  // Passes SortTagsUnneeded as well as SortTagsWritten, which the encoding and script conversions
  // do not.
  return velkaro::ConvertTagTexts(list_, plans, Mp3Status::SortTagsWritten, Mp3Status::SortTagsUnneeded);
}

Report Application::TagChangeReport(TagChange change, const TagConversionTotals& totals) {
  return {totals.failed > 0 || !totals.warnings.empty(),
          TagChangeSummary(change, totals) + WarningLines(totals.warnings)};
}

std::string Application::TagChangeSummary(TagChange change, const TagConversionTotals& totals) {
  // Encoding and Script have their own heads; any other change gets the pinyin sort head.
  const char* head = change == TagChange::Encoding ? "标签编码转换完成：转换 "
                     : change == TagChange::Script ? "标签简繁转换完成：转换 "
                                                   : "拼音排序写入完成：写入 ";
  return Gb(head) + std::to_string(totals.converted) + Gb(" 个，失败 ") + std::to_string(totals.failed) +
         Gb(" 个，跳过 ") + std::to_string(totals.skipped) + Gb(" 个。");
}

Gb18030 Application::ShownPathOf(int row) const {
  // The folder text and the old name each go through ReadableName and are joined as they are.
  return Gb18030(ReadableName(list_.folderOf(row).text.view()) + ReadableName(list_.item(row).oldName()));
}

std::string Application::FileCountText() const { return velkaro::FileCountText(list_.count()); }

std::string Application::AutoPreviewText() const { return velkaro::AutoPreviewText(settings_); }

}  // namespace velkaro
