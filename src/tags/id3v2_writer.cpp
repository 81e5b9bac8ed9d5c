#include "tags/id3v2_writer.h"

#include <algorithm>
#include <cerrno>
#include <array>
#include <optional>
#include <vector>

#include "tags/byte_numbers.h"
#include "tags/file_head.h"
#include "tags/frame_table.h"
#include "tags/id3v1.h"
#include "tags/id3v2_frames.h"
#include "tags/id3v2_header.h"
#include "tags/id3v2_reader.h"
#include "tags/legacy_frames.h"

namespace velkaro {
namespace {

constexpr uint16_t kUnsync24 = 0x0002;
constexpr size_t kFrameHeaderSize = 10;

std::string FrameHeader(std::string_view id, size_t contentSize, uint16_t flags, uint8_t major) {
  auto size = static_cast<uint32_t>(contentSize);
  return std::string(id) + (major == 4 ? EncodeSyncsafe(size) : EncodeBigEndian32(size)) +
         static_cast<char>(flags >> 8) + static_cast<char>(flags & 0xFF);
}

std::string FieldFrameBytes(const FieldFrame& frame, const std::string& text, uint8_t major) {
  std::string content = SpecOf(frame.kind).write(text);
  // In 2.4 "discard when the audio is altered" moved one bit down.
  uint8_t flags = major == 4 ? static_cast<uint8_t>(frame.firstFlagByte >> 1) : frame.firstFlagByte;
  return FrameHeader(frame.IdFor(major), content.size(), static_cast<uint16_t>(flags << 8), major) + content;
}

std::string FieldFramesBytes(const Id3v2Tag& tag, uint8_t major) {
  std::string out;
  for (const FieldFrame& frame : FieldFrames()) out += FieldFrameBytes(frame, tag.*frame.field, major);
  return out;
}

// A 2.2 picture names its format in three letters where 2.3 has a MIME type.
std::optional<std::string> PictureFrom22(std::string_view c) {
  if (c.size() < 5) return std::nullopt;
  std::string format(c.substr(1, 3));
  for (char& ch : format) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string mime = format == "jpg" ? "image/jpeg" : format == "-->" ? "-->" : "image/" + format;
  return std::string(1, c[0]) + mime + '\0' + std::string(c.substr(4));
}

// Whether an old frame stays beside the writer's own twelve: those of the
// fields give way (in either version's name: the year is written anew), except
// comments and links with a description of their own (iTunes' gapless data,
// for one), which the user never sees as "the" comment.
bool KeepsFrame(std::string_view id, std::string_view content) {
  const FieldFrame* field = FieldOfFrame(id);
  if (!field) return true;
  std::optional<std::string> description = FrameDescription(field->kind, content);
  return description && !description->empty();
}

// The frame's content with unsynchronisation and compression undone, where
// the question of its description needs it; the bytes as they stand otherwise.
std::optional<std::string> ContentToJudge(const Id3v2Frame& frame, std::string_view id, const Id3v2Header& h,
                                          std::string_view oldTag, const std::string& content) {
  const FieldFrame* field = FieldOfFrame(id);
  if (!field || !field->Described()) return content;
  return Id3v2FrameContent(frame, h.major, h.Unsynchronised(), oldTag.size() + 65536);
}

// A kept frame's content and flags, its text without an encoding re-encoded
// when the options ask for it. A re-encoded frame is stored plain: its format
// flags (compression, unsynchronisation, data length) no longer apply.
void ConvertKept(const Id3v2Frame& frame, std::string_view id, const Id3v2Header& h, std::string_view oldTag,
                 const Id3v2WriteOptions& options, std::string& content, uint16_t& flags) {
  if (!options.convertLegacy) return;
  std::optional<std::string> plain = Id3v2FrameContent(frame, h.major, h.Unsynchronised(), oldTag.size() + 65536);
  if (!plain) return;
  LegacyFrame converted = ConvertLegacyFrame(id, *plain, options.reading);
  if (converted.state != LegacyFrameState::Converted) return;
  content = std::move(converted.content);
  flags &= 0xFF00;
}

std::string OtherFrameBytes(const OtherTextFrame& frame, uint8_t major) {
  if (frame.text.empty()) return {};
  const std::string content = SpecOf(FrameKind::Text).write(frame.text);
  return FrameHeader(frame.id, content.size(), 0, major) + content;
}

// The frames the options set that no old frame stood for, in their order.
std::string NewOtherFrames(const Id3v2WriteOptions& options, const std::vector<bool>& placed, uint8_t major) {
  std::string out;
  for (size_t k = 0; k < options.setFrames.size(); ++k)
    if (!placed[k]) out += OtherFrameBytes(options.setFrames[k], major);
  return out;
}

// The old tag's other frames, re-headed for the new tag's version; a frame
// the options set takes the place of the first old one of its identifier.
std::string KeptFrames(const Id3v2Header& h, std::string_view oldTag, uint8_t major, const Id3v2WriteOptions& options) {
  std::string out;
  std::vector<bool> placed(options.setFrames.size(), false);
  std::string area = Id3v2FrameArea(h, oldTag);
  Id3v2FrameWalker walker(area, h.major);
  Id3v2Frame frame;
  while (walker.Next(frame)) {
    std::string_view id = h.major == 2 ? Id3v23IdOf(frame.id) : frame.id;
    if (id.empty()) continue;  // a 2.2 frame without a successor
    const auto set = std::find_if(options.setFrames.begin(), options.setFrames.end(),
                                  [&](const OtherTextFrame& f) { return f.id == id; });
    if (set != options.setFrames.end()) {
      const size_t k = static_cast<size_t>(set - options.setFrames.begin());
      if (!placed[k]) out += OtherFrameBytes(*set, major);
      placed[k] = true;
      continue;
    }
    std::string content(frame.data);
    uint16_t flags = frame.flags;
    if (h.major == 4 && h.Unsynchronised()) flags |= kUnsync24;  // the tag-wide flag is not carried over
    if (h.major == 2 && id == "APIC") {
      std::optional<std::string> picture = PictureFrom22(content);
      if (!picture) continue;
      content = *picture;
    }
    // A comment or link whose content cannot be read (encrypted, broken) is no
    // field's that the reader showed: it stays as it is.
    std::optional<std::string> plain = ContentToJudge(frame, id, h, oldTag, content);
    if (plain && !KeepsFrame(id, *plain)) continue;
    ConvertKept(frame, id, h, oldTag, options, content, flags);
    out += FrameHeader(id, content.size(), flags, major) + content;
  }
  return out + NewOtherFrames(options, placed, major);
}

// Whether the old tag holds a link with a description of its own.
bool HasDescribedLink(const Id3v2Header& h, std::string_view oldTag) {
  std::string area = Id3v2FrameArea(h, oldTag);
  Id3v2FrameWalker walker(area, h.major);
  Id3v2Frame frame;
  while (walker.Next(frame)) {
    std::string_view id = h.major == 2 ? Id3v23IdOf(frame.id) : frame.id;
    if (id != "WXXX") continue;
    std::optional<std::string> plain = ContentToJudge(frame, id, h, oldTag, std::string(frame.data));
    if (plain && KeepsFrame(id, *plain)) return true;
  }
  return false;
}

std::string TagBytes(uint8_t major, const std::string& frames, size_t totalSize) {
  std::string tag = std::string("ID3") + static_cast<char>(major) + '\0' + '\0' +
                    EncodeSyncsafe(static_cast<uint32_t>(totalSize - kId3v2HeaderSize)) + frames;
  tag.resize(totalSize, '\0');
  return tag;
}

// One frame of the old tag that holds a field (a comment or link only without
// a description), re-headed for the new tag's version.
struct OldFieldFrame {
  std::string bytes;
  bool shown = false;    // the frame the reader showed the comment or URL from
  std::string language;  // a comment's, as stored
};
using OldFieldFrameLists = std::array<std::vector<OldFieldFrame>, kTagFieldCount>;  // by FieldFrames() order

// The old tag's frames of the twelve fields, in their order, under either
// version's identifier (a 2.4 tag may hold a TYER beside its TDRC).
OldFieldFrameLists OldFieldFramesOf(const Id3v2Header& h, std::string_view oldTag, const ShownFrames& shown,
                                    uint8_t major, const Id3v2WriteOptions& options) {
  OldFieldFrameLists lists;
  std::string area = Id3v2FrameArea(h, oldTag);
  Id3v2FrameWalker walker(area, h.major);
  Id3v2Frame frame;
  const auto& fields = FieldFrames();
  while (walker.Next(frame)) {
    std::string_view id = h.major == 2 ? Id3v23IdOf(frame.id) : frame.id;
    const FieldFrame* field = FieldOfFrame(id);
    if (!field) continue;
    std::string content(frame.data);
    uint16_t flags = frame.flags;
    if (h.major == 4 && h.Unsynchronised()) flags |= kUnsync24;
    std::optional<std::string> plain = ContentToJudge(frame, id, h, oldTag, content);
    if (field->Described() && (!plain || KeepsFrame(id, *plain))) continue;  // a described one is kept anyway
    OldFieldFrame old;
    old.shown = shown[IndexOf(field->which)] == frame.offset;
    if (field->kind == FrameKind::Comment && plain && plain->size() >= 4) old.language = plain->substr(1, 3);
    ConvertKept(frame, id, h, oldTag, options, content, flags);
    old.bytes = FrameHeader(id, content.size(), flags, major) + content;
    lists[field - fields.data()].push_back(std::move(old));
  }
  return lists;
}

// A new frame for a field's edited text; a comment keeps the language of the
// comment it replaces.
std::string EditedFrame(const FieldFrame& frame, const std::string& text, uint8_t major,
                        const std::vector<OldFieldFrame>& old) {
  std::string bytes = FieldFrameBytes(frame, text, major);
  if (frame.kind != FrameKind::Comment) return bytes;
  for (const OldFieldFrame& f : old)
    if (f.shown && f.language.size() == 3) bytes.replace(kFrameHeaderSize + 1, 3, f.language);
  return bytes;
}

// The twelve frames for a file whose old tag is given, each field in its
// template place. A field whose text is the old tag's, as read, keeps its
// frames as they are (several values, several frames, their encoding, either
// version's year frame), so a save changes only what was changed. An edited
// field is written anew; an edited comment or URL replaces only the frame it
// was shown from (emptied, it removes that frame), the others stay.
std::string FieldFramesOver(const Id3v2Tag& tag, const Id3v2Header& h, std::string_view oldTag, uint8_t major,
                            const Id3v2WriteOptions& options) {
  Id3v2Tag oldValues;
  ShownFrames shown;
  ParseId3v2Tag(oldTag, oldValues, options.reading, nullptr, &shown);
  const OldFieldFrameLists lists = OldFieldFramesOf(h, oldTag, shown, major, options);
  const bool describedLinks = HasDescribedLink(h, oldTag);
  std::string out;
  const auto& fields = FieldFrames();
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldFrame& frame = fields[i];
    const std::vector<OldFieldFrame>& old = lists[i];
    const std::string& text = tag.*frame.field;
    if (text == oldValues.*frame.field) {
      for (const OldFieldFrame& f : old) out += f.bytes;
      // The template's empty frame, where the field has none; not an empty
      // link ahead of other programs' links, which players taking the first
      // WXXX would then show.
      if (old.empty() && !(frame.kind == FrameKind::Url && describedLinks)) out += FieldFrameBytes(frame, text, major);
      continue;
    }
    if (frame.Described()) {
      const bool hadShown = std::any_of(old.begin(), old.end(), [](const OldFieldFrame& f) { return f.shown; });
      if (!text.empty() || !hadShown) out += EditedFrame(frame, text, major, old);
      for (const OldFieldFrame& f : old)
        if (!f.shown) out += f.bytes;
      continue;
    }
    out += FieldFrameBytes(frame, text, major);
  }
  return out;
}
}  // namespace

std::string BuildId3v2Tag(const Id3v2Tag& tag) {
  std::string frames = FieldFramesBytes(tag, 3);
  return TagBytes(3, frames, kId3v2HeaderSize + frames.size() + kId3v2Padding);
}

std::string BuildId3v2TagFor(const Id3v2Tag& tag, std::string_view oldTag, uint64_t oldSpace,
                             const Id3v2WriteOptions& options) {
  std::optional<Id3v2Header> old = ParseId3v2Header(oldTag);
  uint8_t major = old && old->major == 4 ? 4 : 3;
  std::string frames = old ? FieldFramesOver(tag, *old, oldTag, major, options) : FieldFramesBytes(tag, major);
  frames += old ? KeptFrames(*old, oldTag, major, options)
                : NewOtherFrames(options, std::vector<bool>(options.setFrames.size(), false), major);
  size_t needed = kId3v2HeaderSize + frames.size();
  if (old && needed <= oldSpace) return TagBytes(major, frames, static_cast<size_t>(oldSpace));
  return TagBytes(major, frames, needed + kId3v2Padding);
}

namespace {

// The old tag's bytes as far as the tag really reaches (see Id3v2TagExtent):
// empty without a tag; an error when the file cannot be read or the tag's end
// cannot be found, and a save would then risk the audio.
FileResult<std::string> OldTagBytes(TagFile& file) {
  FileResult<std::string> bytes = ReadId3v2Bytes(file);
  if (!bytes) return bytes;
  FileResult<uint64_t> size = file.Size();
  if (!size) return size.error();
  if (bytes->empty()) return bytes;
  const uint64_t claimed = ParseId3v2Header(*bytes)->TotalSize();
  // Nothing of an ID3v1 tag at the end belongs to the ID3v2 tag, whatever its size field says.
  uint64_t limit = *size;
  if (HasId3v1(file) && limit >= kId3v1Size + kId3v2HeaderSize) limit -= kId3v1Size;
  if (bytes->size() > limit) bytes->resize(static_cast<size_t>(limit));
  std::optional<uint64_t> end = Id3v2TagExtent(*bytes, claimed <= limit);
  if (!end) return make_error_code(FileErrc::DamagedTagSize);
  bytes->resize(static_cast<size_t>(*end));
  return bytes;
}

}  // namespace

std::error_code WriteId3v2(TagFile& file, const Id3v2Tag& tag, const Id3v2WriteOptions& options) {
  FileResult<uint64_t> size = file.Size();
  if (!size) return size.error();
  if (!file.IsWritable()) return SystemError(EBADF);  // what a write through a read-only handle meets
  FileResult<std::string> oldTag = OldTagBytes(file);
  if (!oldTag) return oldTag.error();
  std::string newTag = BuildId3v2TagFor(tag, *oldTag, oldTag->size(), options);
  return ReplaceFileHead(file, oldTag->size(), newTag);
}

std::error_code RemoveId3v2(TagFile& file) {
  FileResult<std::string> oldTag = OldTagBytes(file);
  if (!oldTag) return oldTag.error();
  if (oldTag->empty()) return {};
  return ReplaceFileHead(file, oldTag->size(), "");
}

}  // namespace velkaro
