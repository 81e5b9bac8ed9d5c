#pragma once
// "写入拼音排序" of one file: the ID3v2 sort frames of the artist, the album
// and the title (TSOP, TSOA, TSOT) from the pinyin of those fields (see
// PinyinSortText), written through the tag window's update so that every
// other frame stays as it is. Shown and written as a tag conversion is.
#include "tags/tag_convert.h"

namespace velkaro {

// What writing path's sort frames would change; reads only. Each frame that
// changes is one text ("ID3v2 TSOP", its old text, the new one). A field
// without Han characters, or empty, asks for no frame and leaves one it has
// alone; a frame that already holds the text is not written again. A file
// without an ID3v2 tag is left alone (needsId3v2): a tag made only for the
// sort frames would hide the ID3v1 fields from players that read ID3v2 first.
TagConversion PlanPinyinSortTags(const DiskPath& path);

}  // namespace velkaro
