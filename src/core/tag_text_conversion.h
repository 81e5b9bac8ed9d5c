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

// What a row's "新文件名" cell shows for its plan: its parts joined by "; ",
// nothing (when it changes nothing; "无需转换" unless given), or "跳过：" and why.
std::string TagConversionText(const TagConversion& plan, bool mp3, const std::string& nothing = {},
                              bool withBefore = false);

struct TagConversionTotals {
  int converted = 0, failed = 0, skipped = 0;
  // What the ID3v1 tags could not keep, one "name: text" per file (see Id3v1WriteWarning).
  std::vector<std::string> warnings;
};

// Plans rows 0..count-1 (files that are not MP3 get an empty plan) and shows
// each plan in its "新文件名" cell.
std::vector<TagConversion> PreviewTagConversion(RenameList& list, CodePage page);

// Writes every row whose plan converts and marks its "MP3标签状态" cell with
// the outcome (converted and nothing: what a row converted, or with nothing
// to convert, says).
TagConversionTotals ConvertTagTexts(RenameList& list, const std::vector<TagConversion>& plans,
                                    Mp3Status converted = Mp3Status::TagsConverted,
                                    Mp3Status nothing = Mp3Status::NothingToConvert);

}  // namespace velkaro
