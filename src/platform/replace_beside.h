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

// ReplaceBeside in steps, for a batch of saves that flushes once for all
// (see SaveBatch): the new file written (not flushed), then put in place.
struct NewFileBeside {
  std::unique_ptr<FileHandle> file;
  std::string path;  // the file it takes the place of
  std::string temp;  // its name while it is written, where it has one
};

// Writes the new file beside path as ReplaceBeside does, without the flush.
FileResult<NewFileBeside> WriteBeside(const std::string& path, uint32_t permissions,
                                      const std::function<std::error_code(FileHandle&)>& fill,
                                      FileLayer& layer = SystemFileLayer());

// Names the new file (once flushed, by the caller) and renames it over its
// path; on failure it is discarded and path is untouched.
std::error_code PutInPlace(NewFileBeside& made, FileLayer& layer = SystemFileLayer());

// Drops a new file that will not be put in place (removes its name, if any).
void DiscardBeside(NewFileBeside& made, FileLayer& layer = SystemFileLayer());

// Where the file system has no unnamed files, a writer killed while it wrote
// leaves its named temporary file (elsewhere only a kill between naming the
// new file and renaming it does: the whole new file). Removes those in folder
// whose writer is gone: at once when it wrote on this machine, else once
// nobody has written the file for a while (a process of another machine, in
// a shared folder, cannot be asked whether it is alive). Each folder is
// listed once per process, at the first save or tag opening for writing in
// it, so a killed run's leftovers go when either program next writes there;
// a batch of saves in one folder lists it once.
void RemoveLeftoversOfDeadWriters(FileLayer& layer, const std::string& folder);

// Flushes folder itself, so that names made or changed in it are on the disk.
std::error_code FlushFolder(const std::string& folder);

}  // namespace velkaro
