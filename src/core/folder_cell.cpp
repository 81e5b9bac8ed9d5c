#include "core/folder_cell.h"

#include <algorithm>

#include "core/shown_name.h"

namespace velkaro {

size_t SharedFolderCut(const std::vector<ItemFolder>& folders) {
  if (folders.empty()) return 0;
  // "/" is never a byte inside a GB18030 character, so cutting at one never
  // splits a character.
  std::string_view shared = folders[0].text.view();
  for (const ItemFolder& f : folders) {
    const std::string_view text = f.text.view();
    const auto differ = std::mismatch(shared.begin(), shared.end(), text.begin(), text.end()).first;
    shared = shared.substr(0, static_cast<size_t>(differ - shared.begin()));
  }
  const size_t end = shared.rfind('/');  // the shared folder ends here
  if (end == std::string_view::npos || end == 0) return 0;
  const size_t parentEnd = shared.rfind('/', end - 1);
  return parentEnd == std::string_view::npos ? 0 : parentEnd + 1;
}

std::string FolderCell(std::string_view folderText, size_t cut) {
  return ReadableName(folderText.substr(std::min(cut, folderText.size())));
}

}  // namespace velkaro
