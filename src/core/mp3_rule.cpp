#include "core/mp3_rule.h"

#include "core/mp3_pattern.h"
#include "core/tag_source.h"
#include "text/byte_text.h"

namespace velkaro {
namespace {

// The tag the name is built from, or nullptr when the file has none. There
// is no fall-back per field: an empty field of the tag found stays empty.
const Id3v1Tag* ChosenTag(const FileTags& tags, Mp3Priority prefer) {
  if (prefer == Mp3Priority::Id3v1First) {
    if (tags.hasId3v1) return &tags.id3v1;
    if (tags.hasId3v2) return &tags.id3v2;
  } else {
    if (tags.hasId3v2) return &tags.id3v2;
    if (tags.hasId3v1) return &tags.id3v1;
  }
  return nullptr;
}

std::string BuildName(const Mp3Pattern& pattern, const Id3v1Tag& tag) {
  std::string name;
  for (size_t j = 0; j < pattern.fields.size(); ++j) {
    name += pattern.separators[j];
    if (pattern.fields[j] == 0) break;
    name += Mp3Field(tag, pattern.fields[j]);
  }
  if (!name.empty()) name += ".mp3";
  return name;
}

}  // namespace

const std::string& Mp3Field(const Id3v1Tag& tag, int reference) {
  static const std::string none;
  switch (reference) {
    case 1:
      return tag.artist;
    case 2:
      return tag.title;
    case 3:
      return tag.album;
    case 4:
      return tag.track;
    case 5:
      return tag.year;
    case 6:
      return tag.genre;
    default:
      return none;
  }
}

void ApplyMp3Rule(RenameList& list, int n, const Mp3RuleOptions& options) {
  std::optional<Mp3Pattern> pattern = ParseMp3Pattern(options.pattern);
  if (!pattern) {
    for (int i = 0; i < list.count(); ++i) list.SetNewName(i, "");
    return;
  }
  DiskTagSource disk;
  TagSource& source = options.tags ? *options.tags : disk;
  for (int i = 0; i < n; ++i) {
    if (!HasExtension(list.item(i).oldName(), "MP3")) {
      list.SetMp3Status(i, Mp3Status::NotMp3);
      list.SetNewName(i, "");
      continue;
    }
    const FileTags* tags = &source.Tags(list.folderOf(i).disk, DiskName(list.item(i).diskName.view()), options.tagText);
    if (!tags->opened) {
      // The mark stays; a name left by another rule must not be used for the run.
      list.SetNewName(i, "");
      continue;
    }
    const Id3v1Tag* tag = ChosenTag(*tags, options.prefer);
    if (!tag) {
      list.SetMp3Status(i, Mp3Status::NoTag);
      list.SetNewName(i, "");
      continue;
    }
    // A mark from an earlier reading no longer holds.
    list.SetMp3Status(i, Mp3Status::None);
    list.SetNewName(i, BuildName(*pattern, *tag));
  }
  source.EndPass(n == list.count());
}

}  // namespace velkaro
