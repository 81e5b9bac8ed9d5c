#pragma once
// "转换标签编码" over the list: tag text without an encoding (ID3v1, ID3v2
// encoding 0) of every MP3 file read under one code page and written again
// so that every player reads it (see TagConversion). Texts are GB18030.
#include <string>
#include <vector>

#include "core/rename_list.h"
#include "core/row_status.h"
#include "platform/legacy_text.h"
#include "tags/tag_convert.h"

namespace velkaro {

// What a row's "新文件名" cell shows for its plan: "歌曲名=晴天; 艺术家=周杰倫",
// "无需转换", or "跳过：" and why.
std::string TagConversionText(const TagConversion& plan, bool mp3);

struct TagConversionTotals {
  int converted = 0, failed = 0, skipped = 0;
  // What the ID3v1 tags could not keep, one "name: text" per file (see Id3v1WriteWarning).
  std::vector<std::string> warnings;
};

// Plans rows 0..count-1 (files that are not MP3 get an empty plan) and shows
// each plan in its "新文件名" cell.
std::vector<TagConversion> PreviewTagConversion(RenameList& list, CodePage page);

// Writes every row whose plan converts and marks its "MP3标签状态" cell with
// the outcome (converted: what a converted row says).
TagConversionTotals ConvertTagTexts(RenameList& list, const std::vector<TagConversion>& plans,
                                    Mp3Status converted = Mp3Status::TagsConverted);

}  // namespace velkaro
