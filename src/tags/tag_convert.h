#pragma once
// Repairing tag text without an encoding: every ID3v2 frame whose text has
// none (encoding 0, beyond ASCII) written again as UTF-16, and the ID3v1
// fields written again as EncodeId3v1Field stores them, all read under one
// code page. Every other frame, and the audio, stay byte for byte.
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_layer.h"
#include "platform/legacy_text.h"
#include "tags/tag_update.h"

namespace velkaro {

struct ConvertedText {
  std::string where;   // ASCII: "ID3v2 TIT2", "ID3v1 title"
  std::string before;  // GB18030: as other players read the bytes (ISO-8859-1)
  std::string after;   // GB18030: read under the code page; what is written
  CodePage used = CodePage::Auto;
  bool unreadable = false;  // the code page cannot read some bytes: left as it is
};

struct TagConversion {
  bool opened = false;
  std::error_code error;  // why the file could not be read
  std::vector<ConvertedText> texts;
  TagUpdateRequest request;  // both tags kept when nothing converts
  // What the plan writes lives only in an ID3v2 tag (sort frames), and the
  // file has none: it is left alone.
  bool needsId3v2 = false;

  bool Converts() const { return request.id3v1 != TagAction::Keep || request.id3v2 != TagAction::Keep; }
  bool Unreadable() const;
};

// What converting path's tags under page would change; reads only.
TagConversion PlanTagConversion(const DiskPath& path, CodePage page, FileLayer& layer = SystemFileLayer());

// Writes a plan through the tag window's update (crash-safe, one opening).
// Nothing is written, and the result says opened, when the plan converts nothing.
TagUpdateResult ApplyTagConversion(const DiskPath& path, const TagConversion& plan,
                                   FileLayer& layer = SystemFileLayer());

// Each text the plan changes, once: "歌曲名=晴天"; withBefore, the text it
// replaces too: "歌曲名=头发 → 頭髮", "艺术家排序=（无） → Zhou Jie Lun".
std::vector<std::string> TagConversionParts(const TagConversion& plan, bool withBefore = false);

}  // namespace velkaro
