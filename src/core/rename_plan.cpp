#include "core/rename_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/disk_name_text.h"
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
  const std::string& path = list.folderOf(row).disk.bytes();
  while (true) {
    std::string name = RandomTempName();
    if (list.RowOfFile(folder, name) >= 0 || claims.Has({folder, name}) || disk.Has(path, name)) continue;
    return name;
  }
}

// Text whose bytes on disk are the text itself and that no check refuses:
// ASCII, no "/" or NUL, not "." or "..". Most new names are, and every row's
// name is asked at every keystroke: eight bytes at a time.
bool IsPlainAsciiName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  constexpr uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080, kSlashes = '/' * kOnes;
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t bytes;
    std::memcpy(&bytes, name.data() + i, 8);
    const uint64_t slashes = bytes ^ kSlashes;  // a zero byte where bytes has a '/'
    // (x - ones) & ~x has a byte's high bit set exactly when x has a zero byte.
    if ((bytes | ((bytes - kOnes) & ~bytes) | ((slashes - kOnes) & ~slashes)) & kHigh) return false;
  }
  for (; i < name.size(); ++i) {
    const unsigned char c = name[i];
    if (c == 0 || c >= 0x80 || c == '/') return false;
  }
  return true;
}

}  // namespace

long NameMaxOf(const DiskPath& folder) {
  long max = pathconf(folder.empty() ? "." : folder.bytes().c_str(), _PC_NAME_MAX);
  return max > 0 ? max : 255;
}

NameTrouble TroubleOfNewName(const RenameItem& item, DiskName& disk, long nameMax) {
  disk.Assign({});
  const std::string& name = item.newName;
  if (name.empty()) {
    // The encoding rule leaves a name its code page cannot read without a new one.
    if (item.trouble == NameTrouble::NoReading) return NameTrouble::NoReading;
    // The regular expression could not match the name within its limits.
    if (item.trouble == NameTrouble::RegexLimit) return NameTrouble::RegexLimit;
    // The MP3 rule leaves a file without a tag, or not an MP3 file, without a name.
    if (item.mp3 == Mp3Status::NotMp3) return NameTrouble::NotMp3;
    if (item.mp3 == Mp3Status::NoTag) return NameTrouble::NoMp3Tag;
    return NameTrouble::EmptyName;
  }
  if (name == "." || name == "..") return NameTrouble::DotName;
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return NameTrouble::HasSlash;
  if (!DiskNameOfText(name, disk)) {
    disk.Assign({});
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

RenamePlan PlanRename(const RenameList& list, int n, const OwnFiles* own) {
  RenamePlan plan;
  plan.fates.assign(n, RowFate::Move);
  plan.troubles.assign(n, NameTrouble::None);
  plan.targets.resize(n);
  plan.blockers.assign(n, -1);
  plan.holders.assign(n, -1);
  plan.folders.resize(n);

  // The rows' items are read in this one pass: with a large list each is a
  // cache miss, so what the later passes need of them is kept at hand. The
  // lookups below are cache misses too: every name is hashed once here.
  std::vector<uint32_t> hashes(n);
  std::vector<long> nameMax(list.folders().size(), 0);
  std::unordered_map<uint64_t, long> nameMaxOfDevice;
  // Rows whose bytes on disk differ from their text, and where those bytes
  // start in diskNames; their views are taken once diskNames is whole.
  std::vector<std::pair<int, size_t>> converted;
  DiskName disk;
  std::vector<bool> ownRows;
  if (own) {
    const std::vector<int> rows = RowsOfOwnFiles(list, 0, n, *own);
    if (!rows.empty()) ownRows.assign(n, false);
    for (int r : rows) ownRows[r] = true;
  }
  for (int r = 0; r < n; ++r) {
    const RenameItem& item = list.item(r);
    const uint32_t folder = plan.folders[r] = item.folder;
    if (!ownRows.empty() && ownRows[r]) {
      // Decided before any step is made: the row gets none.
      plan.fates[r] = RowFate::OwnFile;
      plan.troubles[r] = NameTrouble::OwnFile;
      continue;
    }
    long& max = nameMax[folder];
    if (max == 0) {
      // The longest name is the file system's: folders on one device share it.
      const ItemFolder& f = list.folders()[folder];
      if (f.device == 0) {
        max = NameMaxOf(f.disk);
      } else {
        auto [known, added] = nameMaxOfDevice.try_emplace(f.device, 0);
        if (added) known->second = NameMaxOf(f.disk);
        max = known->second;
      }
    }
    if (IsPlainAsciiName(item.newName) && static_cast<long>(item.newName.size()) <= max) {
      plan.targets[r] = item.newName;
      hashes[r] = NameIndex::Hash({folder, plan.targets[r]});
    } else {
      plan.troubles[r] = TroubleOfNewName(item, disk, max);
      if (plan.troubles[r] == NameTrouble::None && !IsWritableName(disk.view()))
        plan.troubles[r] = NameTrouble::HasSlash;
      if (plan.troubles[r] != NameTrouble::None) {
        plan.fates[r] = RowFate::InvalidName;
        continue;
      }
      converted.emplace_back(r, plan.diskNames.size());
      plan.diskNames.insert(plan.diskNames.end(), disk.view().begin(), disk.view().end());
      continue;
    }
    if (plan.targets[r] == item.diskName) plan.fates[r] = RowFate::Stay;
  }
  for (size_t i = 0; i < converted.size(); ++i) {
    const auto [r, start] = converted[i];
    const size_t end = i + 1 < converted.size() ? converted[i + 1].second : plan.diskNames.size();
    plan.targets[r] = {plan.diskNames.data() + start, end - start};
    hashes[r] = NameIndex::Hash({plan.folders[r], plan.targets[r]});
    if (plan.targets[r] == list.item(r).diskName) plan.fates[r] = RowFate::Stay;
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

  // Rows that keep their name hold it: a row asking for it meets a file on
  // disk that stays, wherever that row stands. Of the rest, the first row
  // asking for a name in a folder gets it. Slots are fetched a few rows ahead.
  constexpr int kAhead = 8;
  // Keys are read from the plan's own arrays, not from the list's items.
  auto claimOf = [](const void* rows, int row) {
    const RenamePlan& p = *static_cast<const RenamePlan*>(rows);
    return NameKey{p.folders[row], p.targets[row]};
  };
  NameIndex claims(n, claimOf, &plan);
  for (int r = 0; r < n; ++r)
    if (plan.fates[r] == RowFate::Stay) claims.Add({plan.folders[r], plan.targets[r]}, hashes[r], r);
  for (int r = 0; r < n; ++r) {
    if (r + kAhead < n) claims.Prefetch(hashes[r + kAhead]);
    if (plan.fates[r] != RowFate::Move) continue;
    const int claimant = claims.Add({plan.folders[r], plan.targets[r]}, hashes[r], r);
    if (claimant == r) continue;
    if (plan.fates[claimant] == RowFate::Stay) {
      plan.fates[r] = RowFate::InvalidName;
      plan.troubles[r] = NameTrouble::TargetExists;
    } else {
      plan.fates[r] = RowFate::DuplicateName;
    }
  }

  const NameIndex& files = list.FileIndex();
  for (int r = 0; r < n; ++r) {
    if (r + kAhead < n) files.Prefetch(hashes[r + kAhead]);
    if (plan.fates[r] != RowFate::Move) continue;
    const int holder = plan.holders[r] = files.Find({plan.folders[r], plan.targets[r]}, hashes[r]);
    const int m = holder >= 0 && holder < n ? mover[holder] : -1;
    if (m >= 0 && plan.fates[m] == RowFate::Move) plan.blockers[r] = m;
  }

  // Targets are unique and so are sources, so the waits form disjoint chains
  // and cycles. A chain runs from its free end; a cycle opens by moving its
  // first row aside.
  std::vector<bool> scheduled(n, false);
  std::vector<int> path;
  // One step a move, and one more for each cycle (rare): no growing by half again.
  plan.steps.reserve(std::count(plan.fates.begin(), plan.fates.end(), RowFate::Move));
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
