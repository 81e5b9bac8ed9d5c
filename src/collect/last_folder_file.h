#pragma once
// dir.txt: the folder of the last successful pick in the add-files dialog,
// kept as one GB18030 line ending in CR LF, so the file reads the same on
// every platform the program has run on.
#include <optional>
#include <string>
#include <string_view>

#include "text/text_types.h"

namespace velkaro {

// dir.txt in the given settings folder.
DiskPath LastFolderFilePath(const DiskPath& settingsFolder);

// The first line of a dir.txt content: the bytes up to the first LF, NUL or
// 0x1A, with a CR right before the LF dropped.
std::string FirstLine(std::string_view content);

// Opens path, creating it empty when it is missing and never truncating it.
// nullopt when it can be neither opened nor created, or holds something else
// than such a file (settings_path.h), which is left alone; otherwise the stored
// folder as a path on disk ("" when the file is empty or its line cannot be
// written in the disk's encoding).
std::optional<DiskPath> OpenLastFolder(const DiskPath& path);

// Rewrites path to the one line of diskFolder. False when it cannot be
// written or holds something else than such a file.
bool StoreLastFolder(const DiskPath& path, const DiskPath& diskFolder);

}  // namespace velkaro
