#pragma once
// Where the MP3 rule gets the tags of a file: read afresh each time, or
// from a cache that keeps the tags of unchanged files between keystrokes.
#include <string>

#include "platform/file_layer.h"
#include "tags/file_tags.h"
#include "text/text_types.h"

namespace velkaro {

class TagSource {
 public:
  virtual ~TagSource() = default;
  // Both tags of the file name in folder, text without an encoding read
  // under choice; valid until the next call.
  virtual const FileTags& Tags(const DiskPath& folder, const DiskName& name, CodePage choice) = 0;
  // A pass over rows 0..n-1 of the list ended; wholeList: n was every row.
  virtual void EndPass(bool /*wholeList*/) {}
};

// Reads the file at every call.
class DiskTagSource final : public TagSource {
 public:
  explicit DiskTagSource(FileLayer& layer = SystemFileLayer()) : layer_(&layer) {}
  const FileTags& Tags(const DiskPath& folder, const DiskName& name, CodePage choice) override {
    last_ = ReadFileTags(PathInFolder(folder, name), *layer_, choice);
    return last_;
  }

 private:
  FileLayer* layer_;
  FileTags last_;
};

}  // namespace velkaro
