#pragma once
// The sort-order frames players sort by in place of the field they belong
// to (a name in Han characters sorted by its pinyin, for one). ID3v2.4
// defines them; iTunes, foobar2000 and mutagen read them in ID3v2.3 tags too.
#include <array>
#include <string>
#include <string_view>

#include "tags/tag_fields.h"

namespace velkaro {

struct SortFrame {
  std::string_view id;  // "TSOP"
  TagField field;       // the field it sorts
  std::string label;    // GB18030: "艺术家排序"
};

// Artist, album, title: in the order they are planned and shown.
const std::array<SortFrame, 3>& SortFrames();

// The sort frame of an identifier ("TSOP"), or null.
const SortFrame* SortFrameOf(std::string_view id);

}  // namespace velkaro
