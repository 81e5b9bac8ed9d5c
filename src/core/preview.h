#pragma once
#include "core/app_settings.h"
#include "core/rename_list.h"
#include "core/rule_choice.h"
#include "platform/folder_contents.h"

namespace velkaro {

// How many leading items a preview computes; a negative preview count counts as 0.
int PreviewItemCount(int count, const AppSettings& settings, const RuleChoice& rule, bool allItems);

// Recomputes and shows the new names of the leading items when automatic
// preview is on; allItems computes every item whatever that setting (the
// "预览" command). New names are checked against the files disk holds.
void RunPreview(RenameList& list, const AppSettings& settings, const RuleChoice& rule, bool allItems,
                FolderContents& disk);

// The first part of a preview that is too long to wait for: when the preview
// would compute more than shownRows + minRest rows, only rows 0..shownRows-1
// get their new names and marks now, and true says that the rest is owed (a
// full RunPreview, before anything reads the new names). Otherwise this is
// RunPreview, and false. Marks of the part are checked among its rows only.
bool RunPreviewPart(RenameList& list, const AppSettings& settings, const RuleChoice& rule, int shownRows, int minRest,
                    FolderContents& disk);

}  // namespace velkaro
