#pragma once
// The text of a sort frame for a field written in Han characters: each
// character's syllable capitalised, syllables apart (周杰伦 -> "Zhou Jie Lun"),
// so that players sort such names among Latin ones by their sound, syllable
// by syllable ("Zhou Jie Lun" before "Zhou Xun"). Characters that are not Han
// stay as they are; a space keeps the pinyin apart from a letter or digit
// beside it (周杰伦Jay -> "Zhou Jie Lun Jay"), where a space, a dash or
// other punctuation stands as it is.
#include <string>
#include <string_view>

namespace velkaro {

// GB18030 in and out; "" when the text holds no Han character the pinyin
// table reads (Latin text needs no sort text).
std::string PinyinSortText(std::string_view gb);

}  // namespace velkaro
