#pragma once
// Replacing a file by writing the new one beside it and renaming it over it,
// so that a reader, or a crash at any moment, finds the old file or the new
// one and never a mix. The settings, the journal and the tag saves all write
// their files this way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/file_layer.h"

namespace velkaro {

// What a crash just after ReplaceBeside returned leaves. Either way no crash,
// at any moment, leaves a mix or a part of a file: the new file is flushed
// before it gets a name.
enum class AfterCrash {
  NewFile,   // the folder is flushed too, so the rename is on the disk
  OldOrNew,  // one flush fewer: a crash within seconds may bring the old file back, whole
};

// Writes the file that takes path's place: fill writes the new file through
// its handle and may fail (its error code). The new file has no name while it
// is written where the file system allows it (a killed writer leaves nothing
// behind), else a ProcessTempName in path's folder; it gets the permissions,
// is flushed, named, renamed over path, and (for AfterCrash::NewFile) the
// folder is flushed. Returns the new file, still open (for a caller that maps
// it), or the first error met, with path untouched and nothing left beside it.
FileResult<std::unique_ptr<FileHandle>> ReplaceBeside(const std::string& path, uint32_t permissions,
                                                      const std::function<std::error_code(FileHandle&)>& fill,
                                                      FileLayer& layer = SystemFileLayer(),
                                                      AfterCrash afterCrash = AfterCrash::NewFile);

// Where the file system has no unnamed files, a writer killed while it wrote
// leaves its named temporary file (elsewhere only a kill between naming the
// new file and renaming it does). Removes those in folder whose process is
// gone and that nobody has written for a while (a process of another
// machine, in a shared folder, cannot be asked whether it is alive).
// Lists each folder once per process: a batch of saves in one folder would
// otherwise list it once per file, and leftovers of earlier runs are gone
// after the first.
void RemoveLeftoversOfDeadWriters(FileLayer& layer, const std::string& folder);

}  // namespace velkaro
