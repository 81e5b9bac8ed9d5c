#pragma once
// Both tags of one file in one go, as the MP3 naming rule and velkaro-cli read them.
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_layer.h"
#include "text/text_types.h"
#include "platform/legacy_text.h"
#include "tags/tag_fields.h"
#include "tags/tag_records.h"

namespace velkaro {

struct FileTags {
  bool opened = false;
  std::error_code error;  // why the file could not be opened (see FileErrorText)
  bool hasId3v1 = false;
  bool hasId3v2 = false;
  Id3v1Tag id3v1;
  Id3v2Tag id3v2;
  // Text without an encoding (ID3v1, ID3v2 encoding 0): the code page asked
  // for, and what each field was read as.
  CodePage choice = CodePage::Auto;
  FieldReadings id3v1Read;
  FieldReadings id3v2Read;
};

// Opens path (bytes as on disk) for reading and reads both tags, text
// without an encoding under choice.
FileTags ReadFileTags(const DiskPath& path, FileLayer& layer = SystemFileLayer(), CodePage choice = CodePage::Auto);
inline FileTags ReadFileTags(const DiskPath& path, CodePage choice) {
  return ReadFileTags(path, SystemFileLayer(), choice);
}

class TagFile;
// Both tags of a file already open (for reading, or for the writing that follows).
FileTags ReadFileTags(TagFile& file, CodePage choice = CodePage::Auto);

// The code pages the file's text without an encoding was read as, each once,
// in the order of the list of choices; empty when it holds no such text.
std::vector<CodePage> ReadingsUsed(const FileTags& tags);

// Whether some of that text has bytes no reading took (shown as \xNN marks).
bool HasUnreadableText(const FileTags& tags);

// "读取为：Big5" (GB18030) for the tag window and the tag lists: the readings
// used, joined by "、", with "（部分字节无法读取）" when bytes were left
// unread; "" when the file holds no text without an encoding.
std::string ReadingText(const FileTags& tags);

}  // namespace velkaro
