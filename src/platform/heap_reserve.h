#pragma once
// A list of many files is built from many small strings and a few large
// arrays. Two costs of the default heap show at that size: large arrays get
// mappings of their own that are returned on free, so memory freed by one
// step is never reused by the next; and every fresh page costs a fault on
// first touch, which on a virtual machine is about ten microseconds - as
// much as renaming a file. Asking for the pages in one call costs a tenth.

#include <cstddef>
#include <string>
#include <vector>

namespace velkaro {

// Keeps freed memory for reuse and makes sure the heap has about this many
// bytes ready, their pages already present. Cheap to call again: only the
// part not yet reserved is added.
void ReserveHeap(size_t bytes);

// A guess of the memory a list of the files directly inside these folders
// will take, from the folders' sizes; 0 for anything that is not a folder.
size_t HeapForFolders(const std::vector<std::string>& paths);

}  // namespace velkaro
