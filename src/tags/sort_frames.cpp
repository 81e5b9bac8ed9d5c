/*
 * Holds the three sort frames in one static table built on first use, and finds one by identifier
 * by walking that table.
 */
#include "tags/sort_frames.h"

#include "platform/codepage.h"

namespace velkaro {

const std::array<SortFrame, 3>& SortFrames() {
  static const std::array<SortFrame, 3> frames = {{
      {"TSOP", TagField::Artist, Gb("艺术家排序")},
      {"TSOA", TagField::Album, Gb("专辑排序")},
      {"TSOT", TagField::Title, Gb("歌曲名排序")},
  }};
  return frames;
}

const SortFrame* SortFrameOf(std::string_view id) {
  for (const SortFrame& f : SortFrames())
    if (f.id == id) return &f;
  return nullptr;
}

}  // namespace velkaro
