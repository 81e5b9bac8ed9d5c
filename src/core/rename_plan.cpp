#include "core/rename_plan.h"

#include <unistd.h>

#include "platform/file_system.h"
#include "platform/folder_contents.h"
#include "platform/name_index.h"
#include "platform/temp_name.h"

namespace velkaro {
namespace {

// A name in the row's folder that no listed file, no planned new name and no
// entry on disk has.
std::string ChooseTempName(const RenameList& list, int row, const NameIndex& claims) {
  DiskFolderContents disk;
  const uint32_t folder = list.item(row).folder;
  const std::string& path = list.folderOf(row).disk;
  while (true) {
    std::string name = RandomTempName();
    if (list.RowOfFile(folder, name) >= 0 || claims.Has({folder, name}) || disk.Has(path, name)) continue;
    return name;
  }
}

}  // namespace

long NameMaxOf(const std::string& folder) {
  long max = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? max : 255;
}

NameTrouble TroubleOfNewName(const RenameItem& item, std::string& disk, long nameMax) {
  disk.clear();
  const std::string& name = item.newName;
  if (name.empty()) {
    // The MP3 rule leaves a file without a tag, or not an MP3 file, without a name.
    if (item.mp3 == Mp3Status::NotMp3) return NameTrouble::NotMp3;
    if (item.mp3 == Mp3Status::NoTag) return NameTrouble::NoMp3Tag;
    return NameTrouble::EmptyName;
  }
  if (name == "." || name == "..") return NameTrouble::DotName;
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return NameTrouble::HasSlash;
  if (!DiskNameOfText(name, disk)) {
    disk.clear();
    return NameTrouble::CutCharacter;
  }
  if (static_cast<long>(disk.size()) > nameMax) return NameTrouble::TooLong;
  return NameTrouble::None;
}

const std::string& RenamePlan::TempNameOf(int row) const {
  static const std::string kNone;
  auto it = tempNames.find(row);
  return it == tempNames.end() ? kNone : it->second;
}

RenamePlan PlanRename(const RenameList& list, int n) {
  RenamePlan plan;
  plan.fates.assign(n, RowFate::Move);
  plan.troubles.assign(n, NameTrouble::None);
  plan.targets.resize(n);
  plan.blockers.assign(n, -1);
  plan.holders.assign(n, -1);

  std::vector<long> nameMax(list.folders().size(), 0);
  for (int r = 0; r < n; ++r) {
    const RenameItem& item = list.item(r);
    long& max = nameMax[item.folder];
    if (max == 0) max = NameMaxOf(list.folders()[item.folder].disk);
    plan.troubles[r] = TroubleOfNewName(item, plan.targets[r], max);
    if (plan.troubles[r] == NameTrouble::None && !IsWritableName(plan.targets[r]))
      plan.troubles[r] = NameTrouble::HasSlash;
    if (plan.troubles[r] != NameTrouble::None) {
      plan.targets[r].clear();
      plan.fates[r] = RowFate::InvalidName;
    } else if (plan.targets[r] == item.diskName) {
      plan.fates[r] = RowFate::Stay;
    }
  }

  // A file listed twice is moved by its first row that can move it: the
  // mover of the file first listed at row f.
  std::vector<int> mover(n, -1);
  for (int r = 0; r < n; ++r) {
    if (Fails(plan.fates[r])) continue;
    int& m = mover[list.FirstListingOf(r)];
    if (m < 0)
      m = r;
    else
      plan.fates[r] = RowFate::ListedTwice;
  }

  // Rows that keep their name hold it; of the rest, the first row asking for
  // a name in a folder gets it. With tens of thousands of rows at every
  // keystroke, the lookups are cache misses: hashed once, fetched ahead.
  std::vector<uint32_t> hashes(n);
  for (int r = 0; r < n; ++r)
    if (!Fails(plan.fates[r])) hashes[r] = NameIndex::Hash({list.item(r).folder, plan.targets[r]});
  constexpr int kAhead = 8;
  struct ClaimRows {
    const RenameList& list;
    const std::vector<std::string>& targets;
  } claimRows{list, plan.targets};
  auto claimOf = [](const void* rows, int row) {
    const ClaimRows& c = *static_cast<const ClaimRows*>(rows);
    return NameKey{c.list.item(row).folder, c.targets[row]};
  };
  NameIndex claims(n, claimOf, &claimRows);
  for (int r = 0; r < n; ++r)
    if (plan.fates[r] == RowFate::Stay) claims.Add({list.item(r).folder, plan.targets[r]}, hashes[r], r);
  for (int r = 0; r < n; ++r) {
    if (r + kAhead < n) claims.Prefetch(hashes[r + kAhead]);
    if (plan.fates[r] != RowFate::Move) continue;
    if (claims.Add({list.item(r).folder, plan.targets[r]}, hashes[r], r) != r) plan.fates[r] = RowFate::DuplicateName;
  }

  const NameIndex& files = list.FileIndex();
  for (int r = 0; r < n; ++r) {
    if (r + kAhead < n) files.Prefetch(hashes[r + kAhead]);
    if (plan.fates[r] != RowFate::Move) continue;
    const int holder = plan.holders[r] = files.Find({list.item(r).folder, plan.targets[r]}, hashes[r]);
    const int m = holder >= 0 && holder < n ? mover[holder] : -1;
    if (m >= 0 && plan.fates[m] == RowFate::Move) plan.blockers[r] = m;
  }

  // Targets are unique and so are sources, so the waits form disjoint chains
  // and cycles. A chain runs from its free end; a cycle opens by moving its
  // first row aside.
  std::vector<bool> scheduled(n, false);
  std::vector<int> path;
  for (int r = 0; r < n; ++r) {
    if (plan.fates[r] != RowFate::Move || scheduled[r]) continue;
    path.assign(1, r);
    int x = r;
    bool cycle = false;
    while (plan.blockers[x] != -1 && !scheduled[plan.blockers[x]]) {
      x = plan.blockers[x];
      if (x == r) {
        cycle = true;
        break;
      }
      path.push_back(x);
    }
    if (cycle) {
      plan.tempNames[r] = ChooseTempName(list, r, claims);
      plan.steps.push_back({r, StepKind::ToTemp});
      for (size_t i = path.size() - 1; i >= 1; --i) plan.steps.push_back({path[i], StepKind::Direct});
      plan.steps.push_back({r, StepKind::FromTemp});
    } else {
      for (size_t i = path.size(); i-- > 0;) plan.steps.push_back({path[i], StepKind::Direct});
    }
    for (int p : path) scheduled[p] = true;
  }
  return plan;
}

}  // namespace velkaro
