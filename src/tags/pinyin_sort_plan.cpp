/*
 * Plans the pinyin sort frames of one file from one read. The parsed tags give the artist, album
 * and title. The raw ID3v2 bytes give each sort frame's current text. Each frame whose pinyin text
 * differs is listed and added to setFrames of a request that keeps every field as read.
 */
#include "tags/pinyin_sort_plan.h"

#include "tags/file_tags.h"
#include "tags/id3v2_reader.h"
#include "tags/pinyin_sort_text.h"
#include "tags/sort_frames.h"
#include "tags/tag_file.h"

namespace velkaro {

TagConversion PlanPinyinSortTags(const DiskPath& path) {
  TagConversion plan;
  TagFile file(path, OpenMode::Read);
  const FileTags tags = ReadFileTags(file);
  plan.opened = tags.opened;
  plan.error = tags.error;
  if (!tags.opened) return plan;
  if (!tags.hasId3v2) {
    plan.needsId3v2 = true;
    return plan;
  }
  // A tag that ReadFileTags found but whose bytes cannot be read is reported like an unopened
  // file, so nothing is planned.
  FileResult<std::string> tagBytes = ReadId3v2Bytes(file);
  if (!tagBytes) {
    plan.opened = false;
    plan.error = tagBytes.error();
    return plan;
  }
  std::vector<OtherTextFrame> frames;
  for (const SortFrame& sort : SortFrames()) {
    std::string text = PinyinSortText(FieldSpec(sort.field).Of(tags.id3v2));
    if (text.empty()) continue;
    std::string old = ReadId3v2Frame(*tagBytes, sort.id, tags.choice);
    if (old == text) continue;
    plan.texts.push_back({"ID3v2 " + std::string(sort.id), std::move(old), text});
    frames.push_back({std::string(sort.id), std::move(text)});
  }
  if (frames.empty()) return plan;
  // The fields as they are (so their frames stay), with the sort frames set.
  plan.request = EditOneTag(tags, 2, {});
  plan.request.v2Options.setFrames = std::move(frames);
  return plan;
}

}  // namespace velkaro
