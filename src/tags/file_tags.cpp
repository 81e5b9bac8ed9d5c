#include "tags/file_tags.h"

#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/tag_file.h"

namespace velkaro {

FileTags ReadFileTags(const DiskPath& path, FileLayer& layer) {
  FileTags tags;
  TagFile file(path, OpenMode::Read, layer);
  tags.opened = file.IsOpen();
  if (!tags.opened) {
    tags.error = file.OpenError();
    return tags;
  }
  tags.hasId3v1 = ReadId3v1(file, tags.id3v1) == 1;
  tags.hasId3v2 = ReadId3v2(file, tags.id3v2);
  return tags;
}

}  // namespace velkaro
