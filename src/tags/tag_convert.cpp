/*
 * Plans the repair of unencoded tag text for one file and renders the plan as short texts.
 * PlanTagConversion reads the ID3v2 tag bytes, then the ID3v1 block at the file's end. Each
 * planner appends one ConvertedText per changed or unreadable text. It sets its tag's action only
 * when something converts. ApplyTagConversion hands the request to UpdateFileTags as it is.
 */
#include "tags/tag_convert.h"

#include <algorithm>

#include "platform/codepage.h"
#include "tags/frame_table.h"
#include "tags/sort_frames.h"
#include "tags/tag_fields.h"
#include "tags/id3v1.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_header.h"
#include "tags/id3v2_reader.h"
#include "tags/legacy_frames.h"
#include "tags/tag_file.h"

namespace velkaro {
namespace {

// "歌曲名" for "ID3v2 TIT2" or "ID3v1 title"; the frame's identifier for frames of no field.
std::string Label(const std::string& where) {
  // Both prefixes, "ID3v1 " and "ID3v2 ", are six characters long, so this leaves the field name
  // or the frame identifier.
  const std::string_view name = std::string_view(where).substr(6);
  if (where.rfind("ID3v1 ", 0) == 0) {
    for (const TagFieldSpec& f : TagFields())
      if (f.Name() == name) return f.label;
  }
  if (const FieldFrame* frame = FieldOfFrame(name)) return FieldSpec(frame->which).label;
  if (const SortFrame* sort = SortFrameOf(name)) return sort->label;
  return std::string(name);
}

// Every frame of the tag whose text has no encoding, read under page.
void PlanId3v2(std::string_view tagBytes, CodePage page, TagConversion& plan) {
  std::optional<Id3v2Header> h = ParseId3v2Header(tagBytes);
  if (!h) return;
  const std::string area = Id3v2FrameArea(*h, tagBytes);
  Id3v2FrameWalker walker(area, h->major);
  Id3v2Frame frame;
  bool converts = false;
  while (walker.Next(frame)) {
    // A 2.2 frame's three-letter identifier is mapped to its 2.3 identifier, so ConvertLegacyFrame
    // and Label always see the 2.3 form.
    const std::string_view id = h->major == 2 ? Id3v23IdOf(frame.id) : frame.id;
    std::optional<std::string> content =
        Id3v2FrameContent(frame, h->major, h->Unsynchronised(), tagBytes.size() + 65536);
    if (id.empty() || !content) continue;
    LegacyFrame f = ConvertLegacyFrame(id, *content, page);
    if (f.state == LegacyFrameState::None) continue;
    const bool unreadable = f.state == LegacyFrameState::Unreadable;
    converts = converts || !unreadable;
    plan.texts.push_back({"ID3v2 " + std::string(id), f.before, f.after, f.used, unreadable});
  }
  // The tag is rewritten only when some frame converts. Unreadable frames alone are listed, but
  // the request still keeps the tag.
  if (!converts) return;
  Id3v2Tag tag;
  ParseId3v2Tag(tagBytes, tag, page);
  plan.request.id3v2 = TagAction::Write;
  plan.request.v2 = tag;
  // Setting convertLegacy makes the writer re-encode every kept unencoded frame, so the parsed
  // fields need no change here.
  plan.request.v2Options = {page, true};
}

// Marks of a character cut off at the field's width go: the half character is lost anyway.
std::string WithoutCutTail(std::string text, const FieldReading& read) {
  // Each cut-off mark is four bytes, so a cutTail of 1 removes 4 bytes; the min stops at an empty
  // text. Trailing spaces go afterwards.
  text.resize(text.size() - std::min(text.size(), 4 * read.cutTail));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void PlanId3v1(std::string_view block, CodePage page, TagConversion& plan) {
  Id3v1Tag tag, asLatin1;
  FieldReadings read;
  // The block is parsed twice: under page for the new text, and as ISO-8859-1 for what other
  // players show.
  if (!ParseId3v1(block, tag, page, &read) || !ParseId3v1(block, asLatin1, CodePage::Latin1)) return;
  bool converts = false, unreadable = false;
  const size_t first = plan.texts.size();
  for (const TagFieldSpec& field : TagFields()) {
    if (!field.InId3v1()) continue;
    const FieldReading& r = read[IndexOf(field.id)];
    if (r.used == CodePage::Auto) continue;
    field.Of(tag) = WithoutCutTail(field.Of(tag), r);
    plan.texts.push_back({"ID3v1 " + field.Name(), field.Of(asLatin1), field.Of(tag), r.used, r.unreadable});
    (r.unreadable ? unreadable : converts) = true;
  }
  // A block is written whole: with a field the code page cannot read, none is.
  if (!converts || unreadable) return;
  const Id3v1Texts texts = Id3v1TextsOf(tag);
  // Text that fits ISO-8859-1 and was read so is stored as it stands already.
  if (BuildId3v1Block(texts.title, texts.artist, texts.album, texts.year, texts.comment, texts.track, texts.genre) ==
      block) {
    // When the rebuilt block equals the old one, this block's listed texts are removed too, so
    // none shows as changed.
    plan.texts.erase(plan.texts.begin() + static_cast<long>(first), plan.texts.end());
    return;
  }
  plan.request.id3v1 = TagAction::Write;
  plan.request.v1 = texts;
}

}  // namespace

bool TagConversion::Unreadable() const {
  return std::any_of(texts.begin(), texts.end(), [](const ConvertedText& t) { return t.unreadable; });
}

TagConversion PlanTagConversion(const DiskPath& path, CodePage page, FileLayer& layer) {
  TagConversion plan;
  TagFile file(path, OpenMode::Read, layer);
  if (!file.IsOpen()) {
    plan.error = file.OpenError();
    return plan;
  }
  FileResult<std::string> tagBytes = ReadId3v2Bytes(file);
  if (!tagBytes) {
    plan.error = tagBytes.error();
    return plan;
  }
  plan.opened = true;
  PlanId3v2(*tagBytes, page, plan);
  FileResult<uint64_t> size = file.Size();
  // A file shorter than an ID3v1 block is checked only for ID3v2. A failed read of the block is
  // likewise ignored.
  if (size && *size >= kId3v1Size) {
    FileResult<std::string> block = file.Read(*size - kId3v1Size, kId3v1Size);
    if (block) PlanId3v1(*block, page, plan);
  }
  return plan;
}

TagUpdateResult ApplyTagConversion(const DiskPath& path, const TagConversion& plan, FileLayer& layer) {
  return UpdateFileTags(path, plan.request, layer);
}

std::vector<std::string> TagConversionParts(const TagConversion& plan, bool withBefore) {
  std::vector<std::string> parts;
  for (const ConvertedText& t : plan.texts) {
    std::string part = Label(t.where) + "=";
    if (t.unreadable)
      part += Gb("（无法读取）") + t.before;
    else if (withBefore)
      part += (t.before.empty() ? Gb("（无）") : t.before) + Gb(" → ") + t.after;
    else
      part += t.after;
    // The same change in both tags, such as the title in ID3v1 and TIT2, yields one part, because
    // Label gives both the same label.
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(std::move(part));
  }
  return parts;
}

}  // namespace velkaro
