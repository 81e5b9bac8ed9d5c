#pragma once
// The add-files command: pick files in the open-file dialog and append them.
#include <string>
#include <vector>

#include "core/rename_list.h"
#include "platform/dialogs.h"

namespace velkaro {

// "请选择文件(可多选)：", GB18030.
const std::string& AddFilesTitle();

// The dialog's four filters, "所有文件(*.*)" first (the one active at opening).
const std::vector<FileFilter>& AddFilesFilters();

// Full paths on disk to the files they name, in order, each in its own folder.
// A path ending with "/" names no file and is left out, and so is a folder or
// a link to one.
std::vector<FileOnDisk> FilesOfPaths(const std::vector<DiskPath>& paths);

// Reads the last folder from dirTxtPath (creating the file empty when missing),
// asks the dialog, stores the folder of the first picked file and appends the
// picked files. Returns the number of items added: 0 when the pick was cancelled,
// and then nothing but dir.txt's creation has happened. The dialog starts in
// recentFolder (the folder last used this session) when given, else in the
// folder dir.txt names.
int AddFiles(RenameList& list, Dialogs& dialogs, const DiskPath& dirTxtPath,
             const DiskPath& recentFolder = DiskPath());

}  // namespace velkaro
