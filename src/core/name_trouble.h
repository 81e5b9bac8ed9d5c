#pragma once
// Before a run: which previewed new names would fail, and why.
#include "core/rename_list.h"
#include "core/rename_plan.h"
#include "platform/folder_contents.h"

namespace velkaro {

// Sets the trouble of rows 0..n-1 from their newName, as the run would meet
// it: an invalid name, the name of an earlier row in the same folder, a file
// listed twice, or a name held by a file that the run does not move away.
// Rows from n on lose their marks. O(count), with one question to disk per
// row whose new name no listed file holds. Returns the last row whose mark changed
// (-1 for none).
int MarkNameTrouble(RenameList& list, int n, FolderContents& disk);

// Why a row the plan refuses fails (None for a row that moves or stays).
NameTrouble TroubleOfPlannedRow(const RenamePlan& plan, int row);

}  // namespace velkaro
