#pragma once
// The folder scan: every file directly inside one folder, in the order a file
// manager lists them.
#include <string>
#include <string_view>
#include <vector>

#include "core/rename_list.h"

namespace velkaro {

// Name order as a file manager shows it: runs of ASCII digits compare by
// value, ASCII letters without regard to case, other bytes as unsigned bytes;
// names that still tie compare by their bytes. Negative, zero or positive.
int NaturalCompare(std::string_view a, std::string_view b);
inline bool NaturalLess(std::string_view a, std::string_view b) { return NaturalCompare(a, b) < 0; }

// The folder as the "路径" cells hold it: ending with "/".
std::string FolderWithSlash(std::string folder);

// The files directly inside folder (hidden ones included, subfolders and
// their files not), sorted by NaturalLess. A folder that cannot be listed
// gives nothing.
std::vector<FileOnDisk> ScanFolder(const std::string& folder);

}  // namespace velkaro
