#pragma once
// 拼音: Han characters read as pinyin in ASCII letters without tones, each
// word by its own reading (银行 yinhang, 行走 xingzou), from the table the
// build made (platform/pinyin_table.h). Every other character stays.
#include <string>
#include <string_view>
#include <vector>

namespace velkaro {

enum class PinyinStyle {
  Full,      // each syllable capitalised: 周杰伦 -> ZhouJieLun
  Initials,  // the first letter of each: 周杰伦 -> ZJL
};

struct PinyinOptions {
  PinyinStyle style = PinyinStyle::Full;
  std::string separator;  // UTF-8; between the syllables of one run of Han characters
};

// The syllables of a run of Han characters (UTF-32), lower case, one for each
// character; "" for a character the table does not read. A run of two or
// three characters that starts with a surname and with no word read from its
// first character is taken for a person's name: 曾 zeng, 单 shan.
std::vector<std::string> PinyinOfRun(std::u32string_view run);

// Whether the table reads the character (it is Han).
bool HasPinyin(char32_t code);

// UTF-8 text with every run of Han characters replaced by its pinyin in the
// style; other characters as they are.
std::string PinyinUtf8(std::string_view utf8, const PinyinOptions& options);

// The same on GB18030 text (the separator still UTF-8).
std::string Pinyin(std::string_view gb, const PinyinOptions& options);

}  // namespace velkaro
