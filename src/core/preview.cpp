#include "core/preview.h"

#include <algorithm>

#include "core/name_trouble.h"

namespace velkaro {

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
  int marked = MarkNameTrouble(list, n, disk);
  list.RefreshRows(kRefreshNewNames, 0, n - 1);
  if (marked >= n) list.NotifyRowsChanged(n, marked);
}

}  // namespace velkaro
