#pragma once
// The order of a rename run, decided before the first move: which rows can
// move at all, which must wait for another row to free their new name
// (chains), and which go round through a temporary name (cycles).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/own_files.h"
#include "core/rename_list.h"

namespace velkaro {

enum class RowFate : uint8_t {
  Move,           // the file is moved to its new name
  Stay,           // the new name is the name it has: nothing to move
  InvalidName,    // cannot be written as it is, or a listed file that keeps its name holds it: troubles says why
  DuplicateName,  // an earlier row of the same folder takes this name
  ListedTwice,    // the same file is an earlier row already
  OwnFile,        // the program's own file (journal, lock, settings): left alone, never moved
};

inline bool Fails(RowFate f) { return f != RowFate::Move && f != RowFate::Stay; }

enum class StepKind : uint8_t {
  Direct,    // name before -> name after
  ToTemp,    // name before -> temporary name (opens a cycle)
  FromTemp,  // temporary name -> name after (closes it)
};

struct PlanStep {
  int row;
  StepKind kind;
};

struct RenamePlan {
  std::vector<RowFate> fates;         // per row 0..n-1
  std::vector<NameTrouble> troubles;  // why an InvalidName row cannot move (None for others)
  // New name as bytes on disk ("" when it has none): a view of the row's
  // newName where that is its bytes on disk already, else of diskNames. Valid
  // while the list's new names stay as they were planned.
  std::vector<std::string_view> targets;
  std::vector<char> diskNames;  // the new names that differ from their bytes on disk, converted
  std::vector<uint32_t> folders;  // list.item(r).folder of each row, at hand
  // The row whose file holds this row's new name and moves away first; -1 for none.
  std::vector<int> blockers;
  // The first row listing a file of this row's new name, moving or not; -1
  // for none (and for rows that do not move).
  std::vector<int> holders;
  // Moves in the order they are made; every Move row appears once as Direct
  // or twice as ToTemp ... FromTemp.
  std::vector<PlanStep> steps;
  // The temporary name of each row that opens a cycle; few rows do, so only
  // theirs are kept.
  std::unordered_map<int, std::string> tempNames;
  // The temporary name of row ("" for a row that opens no cycle).
  const std::string& TempNameOf(int row) const;
};

// Why a new name (as text) cannot be written in folder as it stands, with its
// bytes on disk in disk; None when it can. nameMax is the folder's limit in bytes.
NameTrouble TroubleOfNewName(const RenameItem& item, DiskName& disk, long nameMax);

// The longest name, in bytes, that the file system of folder allows.
long NameMaxOf(const DiskPath& folder);

// Plans rows 0..n-1 of the list with their current newName. Temporary names
// are chosen so that no listed file and no entry on disk has them. Rows that
// list one of own's files get the fate OwnFile and no step.
RenamePlan PlanRename(const RenameList& list, int n, const OwnFiles* own = nullptr);

}  // namespace velkaro
