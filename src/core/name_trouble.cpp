#include "core/name_trouble.h"

#include <algorithm>
#include <memory>

#include "core/rename_plan.h"
#include "platform/folder_probe.h"

namespace velkaro {
namespace {

NameTrouble TroubleOfFate(RowFate fate) {
  switch (fate) {
    case RowFate::InvalidName:
      return NameTrouble::InvalidName;
    case RowFate::DuplicateName:
      return NameTrouble::DuplicateName;
    case RowFate::ListedTwice:
      return NameTrouble::ListedTwice;
    default:
      return NameTrouble::None;
  }
}

}  // namespace

int MarkNameTrouble(RenameList& list, int n) {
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

  std::vector<std::unique_ptr<FolderProbe>> probes(list.folders().size());
  for (int r = 0; r < n; ++r) trouble[r] = TroubleOfFate(plan.fates[r]);
  // Steps run blockers first, so a blocker's outcome is known when its
  // dependant is reached.
  for (const PlanStep& step : plan.steps) {
    const int r = step.row;
    if (step.kind != StepKind::Direct) continue;
    if (plan.blockers[r] >= 0) {
      if (trouble[plan.blockers[r]] != NameTrouble::None) trouble[r] = NameTrouble::TargetExists;
      continue;
    }
    const uint32_t folder = list.item(r).folder;
    // A listed file that is not moved away holds the name. Rows from n on
    // have no computed name yet, so whether they move is not known: no mark.
    const int holder = plan.holders[r];
    if (holder >= 0) {
      if (holder < n) trouble[r] = NameTrouble::TargetExists;
      continue;
    }
    if (!probes[folder]) probes[folder] = std::make_unique<FolderProbe>(list.folders()[folder].disk);
    if (probes[folder]->Has(plan.targets[r])) trouble[r] = NameTrouble::TargetExists;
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
