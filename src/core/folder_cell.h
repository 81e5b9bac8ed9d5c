#pragma once
// How the "路径" cell shows a folder: when every listed folder lies inside
// one folder, the cells start at that folder's own name, so a deep path does
// not crowd the columns ("假期/", "假期/第一天/" for /home/li/图片/假期/...).
#include <string>
#include <string_view>
#include <vector>

#include "core/rename_list.h"

namespace velkaro {

// How many leading bytes of every folder's text the cells leave out: up to
// the folder that holds the folder all of them share; 0 when they share only "/".
size_t SharedFolderCut(const std::vector<ItemFolder>& folders);

// The cell of a folder text (GB18030, ends with "/") under that cut, read as
// the user reads it.
std::string FolderCell(std::string_view folderText, size_t cut);

}  // namespace velkaro
