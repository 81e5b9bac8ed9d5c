#pragma once
// 简繁转换 of tags: the text fields of both tags of each MP3 file converted to
// a Chinese script, written through the tag window's update (EditOneTag), so
// fields that do not change keep their frames. Plans and totals are those of
// "转换标签编码" (tag_text_conversion.h), shown and written the same way.
#include <vector>

#include "core/rename_list.h"
#include "platform/chinese_script.h"
#include "tags/tag_convert.h"

namespace velkaro {

// What converting path's tags would change; reads only. Each changed field
// is one text ("ID3v2 TIT2", "ID3v1 title"); the track, year, genre and URL
// are left alone (see ScriptConverts).
TagConversion PlanTagScriptConversion(const DiskPath& path, ChineseScript to, const ChineseCorrections* corrections);

// Plans rows 0..count-1 (files that are not MP3 get an empty plan) and shows
// each plan in its "新文件名" cell, each text before and after.
std::vector<TagConversion> PreviewTagScriptConversion(RenameList& list, ChineseScript to,
                                                      const ChineseCorrections* corrections);

}  // namespace velkaro
