#pragma once
// "写入拼音排序" over the list (one file's plan: tags/pinyin_sort_plan.h),
// shown and written as "转换标签编码" is (tag_text_conversion.h).
#include <vector>

#include "core/rename_list.h"
#include "tags/pinyin_sort_plan.h"

namespace velkaro {

// Plans rows 0..count-1 (files that are not MP3 get an empty plan) and shows
// each plan in its "新文件名" cell.
std::vector<TagConversion> PreviewPinyinSortTags(RenameList& list);

}  // namespace velkaro
