/*
 * Reads both ID3 tags of a file and sums up which code pages their texts were read with.
 * ReadFileTags fills FileTags in one pass. The other functions only look at the per-field readings
 * it left, which are emptied for any tag that is absent.
 */
#include "tags/file_tags.h"

#include <algorithm>

#include "platform/codepage.h"
#include "tags/id3v1.h"
#include "tags/id3v2_reader.h"
#include "tags/tag_file.h"

namespace velkaro {

FileTags ReadFileTags(const DiskPath& path, FileLayer& layer, CodePage choice) {
  // The file is opened read-only and closed when this call returns.
  TagFile file(path, OpenMode::Read, layer);
  return ReadFileTags(file, choice);
}

FileTags ReadFileTags(TagFile& file, CodePage choice) {
  FileTags tags;
  tags.choice = choice;
  tags.opened = file.IsOpen();
  if (!tags.opened) {
    tags.error = file.OpenError();
    return tags;
  }
  tags.hasId3v1 = ReadId3v1(file, tags.id3v1, choice, &tags.id3v1Read) == 1;
  tags.hasId3v2 = ReadId3v2(file, tags.id3v2, choice, &tags.id3v2Read);
  // Readings of an absent tag are cleared, so they add no pages or unreadable marks to the
  // summary.
  if (!tags.hasId3v1) tags.id3v1Read = {};
  if (!tags.hasId3v2) tags.id3v2Read = {};
  return tags;
}

std::vector<CodePage> ReadingsUsed(const FileTags& tags) {
  std::vector<CodePage> out;
  for (CodePage page : AllCodePages()) {
    // Auto is never listed, and each page appears at most once, in AllCodePages order.
    auto uses = [page](const FieldReading& r) { return page != CodePage::Auto && r.used == page; };
    if (std::any_of(tags.id3v1Read.begin(), tags.id3v1Read.end(), uses) ||
        std::any_of(tags.id3v2Read.begin(), tags.id3v2Read.end(), uses))
      out.push_back(page);
  }
  return out;
}

bool HasUnreadableText(const FileTags& tags) {
  auto unreadable = [](const FieldReading& r) { return r.unreadable || r.cutTail > 0; };
  return std::any_of(tags.id3v1Read.begin(), tags.id3v1Read.end(), unreadable) ||
         std::any_of(tags.id3v2Read.begin(), tags.id3v2Read.end(), unreadable);
}

std::string ReadingText(const FileTags& tags) {
  const std::vector<CodePage> used = ReadingsUsed(tags);
  if (used.empty()) return {};
  std::string text = Gb("读取为：");
  for (size_t i = 0; i < used.size(); ++i) text += (i ? Gb("、") : "") + CodePageLabel(used[i]);
  if (HasUnreadableText(tags)) text += Gb("（部分字节无法读取）");
  return text;
}

}  // namespace velkaro
