#include "core/preview.h"

#include <algorithm>

#include "core/name_trouble.h"

namespace velkaro {
namespace {

// Marks and shows rows 0..n-1 once their new names are computed.
void MarkRows(RenameList& list, int n, FolderContents& disk) {
  int marked = MarkNameTrouble(list, n, disk);
  list.RefreshRows(kRefreshNewNames, 0, n - 1);
  if (marked >= n) list.NotifyRowsChanged(n, marked);
}

}  // namespace

int PreviewItemCount(int count, const AppSettings& settings, const RuleChoice& rule, bool allItems) {
  if (allItems || settings.previewAll == 1 || PreviewsAllItems(rule)) return count;
  return std::clamp(settings.previewCount, 0, count);
}

void RunPreview(RenameList& list, const AppSettings& settings, const RuleChoice& rule, bool allItems,
                FolderContents& disk) {
  // Automatic preview decides only whether typing previews: the "预览"
  // command always does.
  if (settings.automaticPreview != 1 && !allItems) return;
  const int n = PreviewItemCount(list.count(), settings, rule, allItems);
  if (list.count() == 0) return;
  ApplyCurrentRule(list, n, rule);
  MarkRows(list, n, disk);
}

bool RunPreviewPart(RenameList& list, const AppSettings& settings, const RuleChoice& rule, int shownRows, int minRest,
                    FolderContents& disk) {
  const int n = PreviewItemCount(list.count(), settings, rule, false);
  shownRows = std::max(shownRows, 0);
  // A rule that must see every item cannot be split, and status cells left by
  // a run are cleared by the full preview alone.
  const bool statusShown = list.rowCount() > 0 && list.item(0).status != RunStatus::None;
  if (settings.automaticPreview != 1 || PreviewsAllItems(rule) || statusShown || n - shownRows <= minRest) {
    RunPreview(list, settings, rule, false, disk);
    return false;
  }
  ApplyCurrentRule(list, shownRows, rule);
  const int marked = MarkNameTrouble(list, shownRows, disk);
  // The cells below keep the last full preview's names until the rest comes.
  for (int r = 0; r < shownRows; ++r) list.SetNewNameCell(r, list.item(r).newName);
  if (shownRows > 0 || marked >= 0) list.NotifyRowsChanged(0, std::max(shownRows - 1, marked));
  return true;
}

}  // namespace velkaro
