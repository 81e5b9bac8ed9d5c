#pragma once
// Both tags of one file in one go, as the MP3 naming rule and velkaro-cli read them.
#include <string>
#include <system_error>

#include "platform/file_layer.h"
#include "text/text_types.h"
#include "tags/tag_records.h"

namespace velkaro {

struct FileTags {
  bool opened = false;
  std::error_code error;  // why the file could not be opened (see FileErrorText)
  bool hasId3v1 = false;
  bool hasId3v2 = false;
  Id3v1Tag id3v1;
  Id3v2Tag id3v2;
};

// Opens path (bytes as on disk) for reading and reads both tags.
FileTags ReadFileTags(const DiskPath& path, FileLayer& layer = SystemFileLayer());

}  // namespace velkaro
