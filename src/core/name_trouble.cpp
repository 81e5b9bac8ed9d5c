#include "core/name_trouble.h"

#include <algorithm>

#include "core/rename_plan.h"

namespace velkaro {
namespace {

NameTrouble TroubleOfFate(const RenamePlan& plan, int r) {
  switch (plan.fates[r]) {
    case RowFate::InvalidName:
      return plan.troubles[r];
    case RowFate::DuplicateName:
      return NameTrouble::DuplicateName;
    case RowFate::ListedTwice:
      return NameTrouble::ListedTwice;
    case RowFate::OwnFile:
      return NameTrouble::OwnFile;
    default:
      return NameTrouble::None;
  }
}

}  // namespace

NameTrouble TroubleOfPlannedRow(const RenamePlan& plan, int row) { return TroubleOfFate(plan, row); }

int MarkNameTrouble(RenameList& list, int n, FolderContents& disk) {
  const int count = list.count();
  n = std::clamp(n, 0, count);
  std::vector<NameTrouble> trouble(count, NameTrouble::None);
  if (n == 0) {
    int lastChanged = -1;
    for (int r = 0; r < count; ++r)
      if (list.item(r).trouble != NameTrouble::None) {
        list.ClearTrouble(r);
        lastChanged = r;
      }
    return lastChanged;
  }
  RenamePlan plan = PlanRename(list, n);

  for (int r = 0; r < n; ++r) trouble[r] = TroubleOfFate(plan, r);

  // A listed file that is not moved away holds the name. Rows from n on have
  // no computed name yet, so whether they move is not known: no mark.
  std::vector<int> askDisk;
  for (int r = 0; r < n; ++r) {
    if (plan.fates[r] != RowFate::Move || plan.blockers[r] >= 0) continue;
    if (plan.holders[r] < 0)
      askDisk.push_back(r);
    else if (plan.holders[r] < n)
      trouble[r] = NameTrouble::TargetExists;
  }
  // The other new names are asked of their folders; with many rows a folder
  // answers from its listing, whose slots are fetched a few rows ahead.
  disk.BeginCheck();
  // How many names each folder is asked about, so that a folder asked about
  // most of its names answers from its listing at once.
  std::vector<size_t> asked(list.folders().size(), 0);
  for (int r : askDisk) ++asked[plan.folders[r]];
  for (size_t f = 0; f < asked.size(); ++f)
    if (asked[f] > 0) disk.WillAsk(list.folders()[f].disk.bytes(), asked[f]);
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < askDisk.size(); ++i) {
    if (i + kAhead < askDisk.size()) {
      const int ahead = askDisk[i + kAhead];
      disk.Prefetch(list.folders()[plan.folders[ahead]].disk.bytes(), plan.targets[ahead]);
    }
    const int r = askDisk[i];
    if (disk.Has(list.folders()[plan.folders[r]].disk.bytes(), plan.targets[r])) trouble[r] = NameTrouble::TargetExists;
  }

  // A row waiting for another to move away fails when that one fails. Steps
  // run blockers first, so a blocker's outcome is known when its dependant
  // is reached.
  for (const PlanStep& step : plan.steps) {
    const int r = step.row;
    if (step.kind == StepKind::Direct && plan.blockers[r] >= 0 && trouble[plan.blockers[r]] != NameTrouble::None)
      trouble[r] = NameTrouble::TargetExists;
  }

  int lastChanged = -1;
  for (int r = 0; r < count; ++r) {
    if (list.item(r).trouble == trouble[r]) continue;
    list.SetTrouble(r, trouble[r]);
    lastChanged = r;
  }
  return lastChanged;
}

}  // namespace velkaro
