#include "core/rename_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "core/journal_builder.h"
#include "core/listed_move_check.h"
#include "core/name_trouble.h"
#include "core/own_files.h"
#include "core/rename_plan.h"
#include "platform/codepage.h"
#include "platform/disk_name_text.h"
#include "platform/file_system.h"
#include "platform/folder_mover.h"
#include "platform/temp_name.h"

namespace velkaro {
OwnFiles OwnFilesOf(const RunOptions& options) {
  std::vector<std::string> own = JournalFiles(options.journalPath);
  own.insert(own.end(), options.settingsFiles.begin(), options.settingsFiles.end());
  return OwnFiles(own);
}

namespace {

// Calls progress only when one more square is due, as the bar grows; tells
// rowFinished of every row.
class ProgressBar {
 public:
  ProgressBar(const RunProgress& progress, int count, const RowFinished* rowFinished = nullptr)
      : progress_(progress), count_(count), rowFinished_(rowFinished && *rowFinished ? rowFinished : nullptr) {}
  // A row that is not counted (the program's own file) is told of, but does not grow the bar.
  void Finished(int row = -1, bool counted = true) {
    Tell(row);
    if (counted) Count();
  }
  // A row whose outcome is known.
  void Tell(int row) {
    if (rowFinished_ && row >= 0) (*rowFinished_)(row);
  }
  // One more row done; the bar grows.
  void Count() {
    ++done_;
    int squares = ProgressSquareCount(done_, count_);
    if (squares > shown_) {
      shown_ = squares;
      if (progress_) progress_(done_, count_);
    }
  }

 private:
  const RunProgress& progress_;
  int count_;
  const RowFinished* rowFinished_;
  int done_ = 0;
  int shown_ = 0;
};

// The file each moving row must find under its name when its move comes:
// the one that was listed, or, listed before it existed, the one there now.
// Rows that do not move keep none. takeIdentities: the list hands its own
// over (it is read for its rows' outcomes alone after the run).
std::vector<FileIdentity> IdentitiesOfMoves(RenameList& list, const RenamePlan& plan, bool takeIdentities) {
  const int n = list.count();
  std::vector<FileIdentity> identities = takeIdentities ? list.TakeIdentities() : list.identities();
  identities.resize(n);
  for (int r = 0; r < n; ++r) {
    FileIdentity& id = identities[r];
    if (plan.fates[r] != RowFate::Move)
      id = {};
    else if (!id.known())
      id = IdentityAt(AT_FDCWD, list.DiskPath(r).bytes()).value_or(FileIdentity{});
  }
  return identities;
}

ItemFate FateOf(RowFate fate) {
  switch (fate) {
    case RowFate::Move:
      return ItemFate::Moves;
    case RowFate::Stay:
      return ItemFate::Stays;
    case RowFate::OwnFile:
      return ItemFate::Kept;
    default:
      return ItemFate::Refused;
  }
}

// Takes the plan's new names and steps (plan.targets, plan.diskNames and
// plan.steps are left empty): a large run holds each of them once. The names
// go into the journal before its items are made, so the plan's copy is gone
// by then.
void BuildJournal(RenameList& list, RenamePlan& plan, UndoJournal& journal, bool takeIdentities) {
  const int n = list.count();
  journal = UndoJournal();
  JournalBuilder builder;
  builder.SetIdentities(IdentitiesOfMoves(list, plan, takeIdentities));
  size_t nameBytes = 0;
  for (int r = 0; r < n; ++r) nameBytes += list.item(r).diskName.size() + plan.targets[r].size();
  builder.Reserve(0, nameBytes);
  for (int r = 0; r < n; ++r) builder.AddNames(list.item(r).diskName, plan.targets[r]);
  decltype(plan.targets)().swap(plan.targets);
  decltype(plan.diskNames)().swap(plan.diskNames);  // what the converted targets viewed

  std::vector<int> folderMap(list.folders().size(), -1);
  builder.Reserve(n, nameBytes, plan.steps.size());
  for (int r = 0; r < n; ++r) {
    uint32_t f = list.item(r).folder;
    if (folderMap[f] < 0) folderMap[f] = static_cast<int>(builder.AddFolder(list.folders()[f].disk));
    builder.AddItem(static_cast<uint32_t>(folderMap[f]), FateOf(plan.fates[r]), plan.TempNameOf(r));
  }
  for (const PlanStep& s : plan.steps) builder.AddStep(static_cast<uint32_t>(s.row), s.kind);
  std::vector<PlanStep>().swap(plan.steps);
  journal = builder.Finish();
}

void MarkRenamed(RenameList& list, int row, std::string_view disk) {
  list.SetCurrentName(row, list.item(row).newName, disk);
  list.SetStatus(row, RunStatus::Renamed);
}

void MarkRenameFailed(RenameList& list, int row, NameTrouble why, int systemError = 0) {
  list.SetTrouble(row, why, systemError);
  list.SetNewNameCell(row, list.item(row).newName);
  list.SetStatus(row, RunStatus::RenameFailed);
}

// One mover per folder, opened when first needed.
class Movers {
 public:
  explicit Movers(size_t folders) : movers_(folders) {}
  FolderMover& operator()(uint32_t folder, const std::string& path) {
    if (!movers_[folder]) movers_[folder] = std::make_unique<FolderMover>(path);
    return *movers_[folder];
  }

 private:
  std::vector<std::unique_ptr<FolderMover>> movers_;
};

// A cycle whose last move failed (its name was taken meanwhile, or a file of
// the cycle could not be moved): the file waiting under the temporary name
// goes back to its own name when that is still free; otherwise it stays, and
// its row shows the name it has now. The journal learns each outcome first,
// so that a run killed in between is still undone right.
void CloseFailedCycle(RenameList& list, UndoJournal& journal, FolderMover& mover, int row, const std::string& temp,
                      size_t toTempStep, size_t fromTempStep) {
  journal.SetStatus(fromTempStep, StepStatus::Failed);
  if (mover.Move(temp, list.item(row).diskName) == MoveResult::Moved)
    journal.SetStatus(toTempStep, StepStatus::Undone);
  else
    list.SetCurrentName(row, TextOfDiskName(DiskName(temp)).view(), temp);
}

std::string FreshTempName(const std::string& folder) {
  while (true) {
    std::string name = RandomTempName();
    if (!PathExists(folder + name)) return name;
  }
}

// Plans the run: the order of the moves, and the rows that cannot move. A
// row that keeps its name is renamed when its file is still there.
RenamePlan PlanRun(const RenameList& list, const RunOptions& options) {
  const int n = list.count();
  const OwnFiles ownFiles = OwnFilesOf(options);
  RenamePlan plan = PlanRename(list, n, &ownFiles);
  for (int r = 0; r < n; ++r)
    if (plan.fates[r] == RowFate::Stay && !PathExists(list.DiskPath(r).bytes())) {
      plan.fates[r] = RowFate::InvalidName;
      plan.troubles[r] = NameTrouble::FileReplaced;
    }
  return plan;
}

// Records the run in the journal, in its file too when it has a path; false
// when the run must not start (the file is required and could not be written).
bool WriteJournal(RenameList& list, RenamePlan& plan, UndoJournal& journal, const RunOptions& options,
                  RunResult& result) {
  // What only the planning needed goes before the journal is built.
  list.DropFileIndex();
  std::vector<int>().swap(plan.blockers);
  std::vector<int>().swap(plan.holders);
  BuildJournal(list, plan, journal, options.listEndsWithRun);
  if (!options.journalPath.empty()) result.journalSaved = journal.Save(options.journalPath);
  return !options.requireJournalFile || result.journalSaved;
}

// Marks the rows that move nothing: those that keep their name, and those
// the plan refused.
void MarkRowsWithoutMoves(RenameList& list, const RenamePlan& plan, const UndoJournal& journal, ProgressBar& bar,
                          RunResult& result) {
  const int n = list.count();
  for (int r = 0; r < n; ++r) list.ClearTrouble(r);
  for (int r = 0; r < n; ++r) {
    if (plan.fates[r] == RowFate::Move) continue;
    if (plan.fates[r] == RowFate::Stay) {
      MarkRenamed(list, r, journal.After(r));
      ++result.successes;
    } else if (plan.fates[r] == RowFate::OwnFile) {
      // Left as it is, with its reason; neither renamed nor failed.
      list.SetTrouble(r, NameTrouble::OwnFile);
      list.SetNewName(r, std::string());
      list.SetNewNameCell(r, std::string());
      list.SetStatus(r, RunStatus::None);
      bar.Finished(r, false);
      continue;
    } else {
      MarkRenameFailed(list, r, TroubleOfPlannedRow(plan, r));
    }
    bar.Finished(r);
  }
}

// For each folder whose moves are better asked after by one listing, a
// check to add them to; the step that makes its last move.
void PlanListedChecks(const RenameList& list, const UndoJournal& journal,
                      std::vector<std::unique_ptr<ListedMoveCheck>>& checks, std::vector<size_t>& lastStep) {
  const size_t folders = list.folders().size();
  std::vector<size_t> moves(folders, 0);
  checks.resize(folders);
  lastStep.assign(folders, 0);
  for (size_t s = 0; s < journal.steps.size(); ++s) {
    const JournalStep& step = journal.steps[s];
    const uint32_t f = list.item(static_cast<int>(step.item)).folder;
    lastStep[f] = s;
    if (ListedMoveCheck::Takes(step, journal)) ++moves[f];
  }
  for (size_t f = 0; f < folders; ++f)
    if (ListedMoveCheck::Pays(moves[f], list.folders()[f].disk.bytes()))
      checks[f] = std::make_unique<ListedMoveCheck>(moves[f]);
}

// Makes the journal's moves in order, records each outcome in the journal
// first, and marks each moved row.
void MakeMoves(RenameList& list, const RenamePlan& plan, UndoJournal& journal, ProgressBar& bar, RunResult& result) {
  const int n = list.count();
  std::vector<NameTrouble> why(n, NameTrouble::None);
  std::unordered_map<int, int> errors;       // rows failed with a system error
  std::unordered_map<int, size_t> tempStep;  // rows that open a cycle: the step to the temporary name
  std::unordered_map<int, bool> tempFailed;
  Movers movers(list.folders().size());
  std::vector<std::unique_ptr<ListedMoveCheck>> checks;
  std::vector<size_t> lastStep;
  PlanListedChecks(list, journal, checks, lastStep);

  // The name may hold another file (or a folder) than the listed one: put
  // there since the listing, or even just before the move. So the file is
  // asked for where the move put it (now); one that is not the listed file
  // goes back at once and its row fails. keptWrongFile: moved, not the listed
  // file, and it could not go back.
  auto settleMove = [&](int r, FolderMover& mover, std::string_view from, std::string_view to,
                        const std::optional<FileIdentity>& now, bool& keptWrongFile) -> MoveOutcome {
    const FileIdentity& expected = journal.identities[r];
    if (!now) return MoveResult::Moved;  // already moved on by another program
    if (!now->isFolder && expected.known() && now->SameFileAs(expected)) {
      journal.CompleteIdentity(static_cast<uint32_t>(r), *now);
      return MoveResult::Moved;
    }
    why[r] = NameTrouble::FileReplaced;
    if (mover.Move(to, from) == MoveResult::Moved) return MoveResult::Failed;
    keptWrongFile = true;  // the journal tells that it moved; undo, asking for the listed file, leaves it
    return MoveResult::Moved;
  };
  auto markRow = [&](int r, const MoveOutcome& moved, bool keptWrongFile) {
    if (moved == MoveResult::Moved && !keptWrongFile) {
      MarkRenamed(list, r, journal.After(r));
      ++result.successes;
    } else {
      auto e = errors.find(r);
      MarkRenameFailed(list, r, why[r], e == errors.end() ? 0 : e->second);
    }
  };
  // The rows of the moves a listing asks after, once the folder's last move
  // is made; a folder that cannot be listed then is asked name by name.
  auto checkByListing = [&](uint32_t f, FolderMover& mover) {
    const ListedMoveCheck& check = *checks[f];
    const auto mismatches = check.Check(list.folders()[f].disk.bytes(), journal);
    for (const uint32_t item : check.items()) {
      const int r = static_cast<int>(item);
      const std::string_view to = journal.After(item);
      bool keptWrongFile = false;
      MoveOutcome moved = MoveResult::Moved;
      std::optional<FileIdentity> now;
      bool listedFile = false;  // or gone on: the listing found nothing amiss
      if (!mismatches)
        now = mover.Identity(to);
      else if (const auto wrong = mismatches->find(item); wrong != mismatches->end())
        now = wrong->second;
      else
        listedFile = true;
      if (!listedFile) {
        moved = settleMove(r, mover, list.item(r).diskName, to, now, keptWrongFile);
        if (moved != MoveResult::Moved) journal.SetStatus(journal.LastStepOf(item), StepStatus::Failed);
      }
      markRow(r, moved, keptWrongFile);
      bar.Tell(r);
    }
  };

  for (size_t s = 0; s < journal.steps.size(); ++s) {
    const JournalStep step = journal.steps[s];
    const int r = static_cast<int>(step.item);
    const uint32_t f = list.item(r).folder;
    FolderMover& mover = movers(f, list.folderOf(r).disk.bytes());
    MoveOutcome moved;
    bool keptWrongFile = false;
    bool checkLater = false;
    auto moveListedFile = [&](std::string_view from, std::string_view to) -> MoveOutcome {
      const MoveOutcome outcome = mover.Move(from, to);
      if (outcome != MoveResult::Moved) return outcome;
      checkLater = checks[f] && ListedMoveCheck::Takes(step, journal);
      if (checkLater) return outcome;
      return settleMove(r, mover, from, to, mover.Identity(to), keptWrongFile);
    };
    switch (step.kind) {
      case StepKind::Direct:
        moved = moveListedFile(list.item(r).diskName, journal.After(r));
        break;
      case StepKind::ToTemp:
        moved = moveListedFile(list.item(r).diskName, plan.TempNameOf(r));
        tempFailed[r] = moved != MoveResult::Moved || keptWrongFile;
        tempStep[r] = s;
        break;
      case StepKind::FromTemp:
        if (tempFailed[r]) break;
        moved = mover.Move(plan.TempNameOf(r), journal.After(r));
        break;
    }
    if (moved != MoveResult::Moved && why[r] == NameTrouble::None) {
      if (moved == MoveResult::TargetExists)
        why[r] = NameTrouble::TargetExists;
      else if (moved == MoveResult::SourceMissing)
        why[r] = NameTrouble::SystemError, errors[r] = ENOENT;
      else if (moved == MoveResult::InvalidName)
        why[r] = NameTrouble::HasSlash;
      else
        why[r] = NameTrouble::SystemError, errors[r] = moved.error;
    }
    if (step.kind == StepKind::FromTemp && !tempFailed[r] && moved != MoveResult::Moved)
      CloseFailedCycle(list, journal, mover, r, plan.TempNameOf(r), tempStep[r], s);
    journal.SetStatus(s, moved == MoveResult::Moved ? StepStatus::Done : StepStatus::Failed);
    if (checkLater) {
      checks[f]->Add(step.item);
      bar.Count();  // its row is told of once the listing has spoken
    } else if (step.kind != StepKind::ToTemp) {
      markRow(r, moved, keptWrongFile);
      bar.Finished(r);
    }
    if (checks[f] && s == lastStep[f]) {
      checkByListing(f, mover);
      checks[f].reset();
    }
  }
}

// A run that moves nothing leaves the previous run's undo whole. The journal
// in memory and its file (by a second link; the new file is written beside
// and renamed over it) are put aside before the new one is written, and
// brought back when no move succeeded.
class PreviousJournal {
 public:
  PreviousJournal(UndoJournal& journal, const std::string& path)
      : journal_(journal), path_(path), aside_(path.empty() ? "" : path + ".previous"), previous_(std::move(journal)) {
    journal_ = UndoJournal();
    if (path_.empty()) return;
    struct stat st;
    hadFile_ = lstat(path_.c_str(), &st) == 0;
    unlink(aside_.c_str());  // what a killed run left
    linked_ = hadFile_ && link(path_.c_str(), aside_.c_str()) == 0;
  }
  PreviousJournal(const PreviousJournal&) = delete;
  PreviousJournal& operator=(const PreviousJournal&) = delete;

  void Finish(bool anyMoved) {
    if (anyMoved) {
      if (linked_) unlink(aside_.c_str());
      return;
    }
    journal_ = std::move(previous_);
    if (path_.empty()) return;
    if (linked_)
      rename(aside_.c_str(), path_.c_str());
    else if (!hadFile_)
      unlink(path_.c_str());  // the lock is held: only this run's journal can be there
  }

 private:
  UndoJournal& journal_;
  const std::string path_, aside_;
  UndoJournal previous_;
  bool hadFile_ = false;
  bool linked_ = false;
};

bool AnyMoveDone(const UndoJournal& journal) {
  for (size_t s = 0; s < journal.steps.size(); ++s)
    if (journal.status(s) == StepStatus::Done) return true;
  return false;
}

}  // namespace

int ProgressSquareCount(int done, int count) {
  if (count <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(done) * 20 / count);
}

std::string ProgressText(int done, int count) {
  static const std::string square = Gb("■");
  std::string text;
  for (int i = ProgressSquareCount(done, count); i > 0; --i) text += square;
  return text;
}

std::string RenameSummaryText(int count, int successes) {
  if (successes == count) return Gb("文件更名完毕！");
  return Gb("文件总数：") + std::to_string(count) + Gb(" 个文件\r\n\r\n") + std::to_string(successes) +
         Gb(" 个文件更名成功！\r\n") + std::to_string(count - successes) + Gb(" 个文件更名失败！");
}

std::string UndoSummaryText(int count, int successes, int notReached) {
  std::string text;
  if (successes == count)
    text = count > 0 || notReached == 0 ? Gb("上一次的操作已经成功撤消！")
                                        : Gb("上一次更名在移动任何文件之前中断，没有需要撤消的文件。");
  else
    text = Gb("文件总数：") + std::to_string(count) + Gb(" 个文件\r\n\r\n") + std::to_string(successes) +
           Gb(" 个文件撤消成功！\r\n") + std::to_string(count - successes) + Gb(" 个文件撤消失败！");
  if (notReached > 0)
    text += Gb("\r\n") + std::to_string(notReached) + Gb(" 个文件未执行：上次更名在此之前中断，无需撤消。");
  return text;
}

RunResult RunRename(RenameList& list, const RuleChoice& rule, UndoJournal& journal, const RunOptions& options,
                    const RunProgress& progress, const RowFinished& rowFinished) {
  ApplyCurrentRule(list, list.count(), rule);
  return RenameItems(list, journal, options, progress, rowFinished);
}

RunResult RenameItems(RenameList& list, UndoJournal& journal, const RunOptions& options, const RunProgress& progress,
                      const RowFinished& rowFinished) {
  RunResult result;
  result.count = list.count();
  // A journal path that names a song or a device is a slip of the hand: the
  // run would replace it. Nothing is locked, written or moved then.
  if (!options.journalPath.empty()) {
    result.journalRefused = CheckJournalPath(options.journalPath);
    if (result.journalRefused != JournalPathProblem::None) {
      result.started = false;
      return result;
    }
  }
  RenamePlan plan = PlanRun(list, options);
  result.count -= static_cast<int>(std::count(plan.fates.begin(), plan.fates.end(), RowFate::OwnFile));
  // Two runs on one journal would each overwrite what the other must undo.
  JournalLock lock(options.journalPath);
  if (!lock.held()) {
    result.started = false;
    result.journalBusy = true;
    return result;
  }
  PreviousJournal previous(journal, options.journalPath);
  if (!WriteJournal(list, plan, journal, options, result)) {
    previous.Finish(false);
    result.started = false;
    return result;
  }
  ProgressBar bar(progress, result.count, &rowFinished);
  MarkRowsWithoutMoves(list, plan, journal, bar, result);
  MakeMoves(list, plan, journal, bar, result);
  previous.Finish(AnyMoveDone(journal));
  list.NotifyRowsChanged(0, list.count() - 1);
  return result;
}

bool WasUndone(const UndoJournal& journal) {
  bool undone = false;
  for (size_t s = 0; s < journal.steps.size(); ++s) {
    StepStatus st = journal.status(s);
    if (st == StepStatus::Done || st == StepStatus::Pending) return false;
    undone = undone || st == StepStatus::Undone;
  }
  return undone;
}

namespace {

// What undoing learns about one item of the journal.
struct ItemUndo {
  int firstStep = -1;          // -1: the item has no steps
  bool renamed = false;        // its last step was done, or it stayed as it was
  bool touched = false;        // one of its steps was reversed, or had been before
  bool reverseFailed = false;  // a step of it could not be reversed
  bool reached = false;        // the run recorded an outcome of one of its steps, or moved it
  bool cutOff = false;         // its last step was never made: the run was killed before it
  NameTrouble why = NameTrouble::None;  // of a failed reversal
  int systemError = 0;
  int row = -1;  // where the list shows it, -1: not listed
};

// Why a reverse move failed.
void NoteFailedMove(ItemUndo& u, const MoveOutcome& moved) {
  u.reverseFailed = true;
  u.why = NameTrouble::SystemError;
  u.systemError = moved == MoveResult::TargetExists    ? EEXIST
                  : moved == MoveResult::SourceMissing ? ENOENT
                                                       : moved.error;
}

// Reverses the done steps, last first; a step the killed run left without an
// outcome is judged by what the disk holds.
void ReverseSteps(UndoJournal& journal, std::vector<ItemUndo>& undo, ProgressBar& bar) {
  Movers movers(journal.folders.size());
  for (size_t s = journal.steps.size(); s-- > 0;) {
    const uint32_t i = journal.steps[s].item;
    JournalItem& item = journal.items[i];
    ItemUndo& u = undo[i];
    const std::string& folder = journal.folders[item.folder].bytes();
    FolderMover& mover = movers(item.folder, folder);
    auto [from, to] = journal.StepNames(s);
    StepStatus st = journal.status(s);
    // Whether the name holds the file of the run; a journal without
    // identities can only ask whether something is there.
    auto holdsRunFile = [&](std::string_view name) {
      const FileIdentity& identity = journal.identities[i];
      if (!identity.known()) return mover.Exists(name);
      auto now = mover.Identity(name);
      return now && !now->isFolder && now->SameFileAs(identity);
    };
    if (st == StepStatus::Pending) {
      // Killed before the outcome was recorded: the disk tells whether it moved.
      st = holdsRunFile(to) && !holdsRunFile(from) ? StepStatus::Done : StepStatus::Pending;
    }
    if (st != StepStatus::Pending) u.reached = true;
    if (static_cast<int>(s) == journal.LastStepOf(i)) {
      u.renamed = st == StepStatus::Done || st == StepStatus::Undone;
      u.cutOff = st == StepStatus::Pending;
    }
    if (st == StepStatus::Done && !holdsRunFile(to)) {
      // Another file (or a folder) has this name now: it is not ours to move.
      u.touched = true;
      u.reverseFailed = true;
      u.why = NameTrouble::FileReplaced;
    } else if (st == StepStatus::Done) {
      u.touched = true;
      std::string back(from);
      if (journal.steps[s].kind == StepKind::FromTemp && mover.Exists(back)) {
        // The temporary name was taken since the run: go round through another.
        back = journal.temps[i] = FreshTempName(folder);
      }
      const MoveOutcome moved = mover.Move(to, back);
      if (moved == MoveResult::Moved)
        journal.SetStatus(s, StepStatus::Undone);
      else
        NoteFailedMove(u, moved);
    } else if (st == StepStatus::Undone) {
      u.touched = true;
    }
    if (static_cast<int>(s) == u.firstStep) bar.Finished();
  }
}

// Finds each item's row by the name it holds now, all before the first row
// is given its old name back.
void FindRows(const RenameList& list, const UndoJournal& journal, std::vector<ItemUndo>& undo) {
  std::unordered_map<std::string_view, uint32_t> listFolders;
  for (size_t f = 0; f < list.folders().size(); ++f) listFolders.emplace(list.folders()[f].disk.bytes(), f);
  for (size_t i = 0; i < undo.size(); ++i) {
    const JournalItem& item = journal.items[i];
    auto f = listFolders.find(journal.folders[item.folder].view());
    if (f != listFolders.end())
      undo[i].row = list.RowOfFile(f->second, undo[i].renamed ? journal.After(i) : journal.Before(i));
  }
}

// Why an item was not put back; None when it was.
NameTrouble ReasonOf(const JournalItem& item, const ItemUndo& u, bool ok) {
  if (ok) return NameTrouble::None;
  if (item.fate == ItemFate::Kept) return NameTrouble::OwnFile;
  // A moving item whose steps the killed run never reached: nothing to put back.
  if (item.fate == ItemFate::Moves && !u.reached) return NameTrouble::NotReached;
  if (!u.renamed) return NameTrouble::NotRenamed;
  return u.why != NameTrouble::None ? u.why : NameTrouble::FileReplaced;
}

// Gives the undone rows their old names and every listed row its outcome.
void ShowOutcomes(RenameList& list, const UndoJournal& journal, const std::vector<ItemUndo>& undo, UndoResult& result) {
  for (size_t i = 0; i < undo.size(); ++i) {
    const JournalItem& item = journal.items[i];
    const ItemUndo& u = undo[i];
    // A cycle cut off halfway is whole again once its first move is reversed.
    const bool ok = (u.renamed || (u.cutOff && u.touched)) && !u.reverseFailed &&
                    (u.touched || item.fate == ItemFate::Stays);
    result.itemSucceeded[i] = ok;
    result.itemWasRenamed[i] = u.renamed;
    result.itemReason[i] = ReasonOf(item, u, ok);
    result.itemSystemError[i] = result.itemReason[i] == NameTrouble::SystemError ? u.systemError : 0;
    result.successes += ok;
    if (result.itemReason[i] == NameTrouble::NotReached) ++result.notReached;
    if (!result.Counted(i)) --result.count;
    if (u.row < 0) continue;
    if (ok) list.SetCurrentName(u.row, TextOfDiskName(DiskName(journal.Before(i))).view(), journal.Before(i));
    if (!result.Counted(i)) {
      // Neither put back nor a failure: the row shows no outcome.
      list.SetStatus(u.row, RunStatus::None);
      list.ClearTrouble(u.row);
      continue;
    }
    list.SetTrouble(u.row, result.itemReason[i], result.itemSystemError[i]);
    list.SetStatus(u.row, ok ? RunStatus::Undone : RunStatus::UndoFailed);
  }
  list.NotifyRowsChanged(0, list.count() - 1);
}

}  // namespace

UndoResult ReverseRun(RenameList& list, UndoJournal& journal, const RunProgress& progress) {
  const size_t itemCount = journal.items.size();
  UndoResult result;
  result.count = static_cast<int>(itemCount);
  result.itemSucceeded.assign(itemCount, false);
  result.itemWasRenamed.assign(itemCount, false);
  result.itemReason.assign(itemCount, NameTrouble::None);
  result.itemSystemError.assign(itemCount, 0);

  std::vector<ItemUndo> undo(itemCount);
  for (size_t s = journal.steps.size(); s-- > 0;) undo[journal.steps[s].item].firstStep = static_cast<int>(s);
  ProgressBar bar(progress, result.count);
  for (size_t i = 0; i < itemCount; ++i) {
    // An item that kept its name counts as renamed; one without steps is done at once.
    if (journal.items[i].fate == ItemFate::Stays) undo[i].renamed = true;
    if (undo[i].firstStep < 0) bar.Finished();
  }
  ReverseSteps(journal, undo, bar);
  FindRows(list, journal, undo);
  ShowOutcomes(list, journal, undo, result);
  return result;
}

}  // namespace velkaro
