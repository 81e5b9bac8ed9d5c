#pragma once
// The heap of a short program that may hold a million files' names at once.

#include <cstdint>
#include <string>
#include <vector>

namespace velkaro {

// Lays the heap out for one run that ends with the process: it grows in large
// steps, is not trimmed while the run lasts, and the kernel is asked to back
// it with 2 MB pages (where transparent huge pages are on for programs that
// ask). A run's list, plan and listings are written page by page; with 4 KB
// pages the faults alone cost a large recursive preview a third of its time. Call once, at the start of main,
// in a program that exits when its run is done (not in the window).
void PrepareHeapForOneRun();

// What the entries of the folders among paths take on disk (a directory's
// size; a path that is not a folder counts a small entry): a guess of how
// many files a run will list, taken before it lists them.
uint64_t FolderEntryBytes(const std::vector<std::string>& paths);

}  // namespace velkaro
