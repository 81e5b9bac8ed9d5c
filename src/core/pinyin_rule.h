#pragma once
// 拼音: names with their Han characters written in pinyin (see platform/pinyin.h).
#include "core/rename_list.h"
#include "platform/pinyin.h"

namespace velkaro {

struct PinyinRuleOptions {
  PinyinOptions pinyin;  // style and separator; the separator is GB18030 text
};

// Computes newName of rows 0..n-1: each run of Han characters of the whole
// name in pinyin; a name without them stays as it is.
void ApplyPinyinRule(RenameList& list, int n, const PinyinRuleOptions& options);

}  // namespace velkaro
