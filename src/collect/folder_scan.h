#pragma once
// The folder scan: every file directly inside one folder, in the order a file
// manager lists them.
#include <string>
#include <string_view>
#include <vector>

#include "core/rename_list.h"
#include "platform/folder_contents.h"
#include "platform/folder_names.h"

namespace velkaro {

// The folder as the "路径" cells hold it: ending with "/".
DiskPath FolderWithSlash(DiskPath folder);

// The files directly inside folder (hidden ones included, subfolders and
// their files not), in the order of DiskNameOrder (name_order.h). A folder that cannot be listed
// gives nothing. With keep, the whole listing (folders too) goes to it, so
// that a check of new names right after need not list the folder again.
FolderFiles ScanFolder(const DiskPath& folder, ListedFolderContents* keep = nullptr);

// The files of a listing of folder (ends with "/"), in that order; with
// subfolders, the listing's folders too (links to folders left out), as
// paths ending with "/", in the same order.
FolderFiles FilesInOrder(DiskPath folder, const FolderNames& listing, std::vector<DiskPath>* subfolders = nullptr);

}  // namespace velkaro
