#include "tags/id3v2_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "tags/frame_table.h"
#include "tags/id3v2_frames.h"
#include "tags/tag_text.h"

namespace velkaro {
namespace {

constexpr size_t kMinInflateLimit = 64 * 1024;

// The frame identifier in ID3v2.3 terms.
std::string_view CommonId(const Id3v2Frame& f, uint8_t major) { return major == 2 ? Id3v23IdOf(f.id) : f.id; }

// The values found for one field: from the frame the tag's version names it
// by, and from the other version's frame, which counts only without the first.
struct FieldValues {
  std::optional<std::string> own;
  std::optional<std::string> other;
  FieldReading ownRead, otherRead;
  std::optional<size_t> shownAt;  // of the comment's or URL's frame
};
using WantedFrames = std::array<FieldValues, 12>;  // FieldFrames() order

// The values of text not yet in joined, added to it (a repeated frame often repeats a value).
void AddValues(std::string& joined, std::string_view text) {
  auto values = [](std::string_view t) {
    std::vector<std::string_view> out;
    for (size_t at = 0; at <= t.size();) {
      size_t end = std::min(t.find(kValueSeparator, at), t.size());
      if (end > at) out.push_back(t.substr(at, end - at));
      at = end + kValueSeparator.size();
    }
    return out;
  };
  std::vector<std::string> have;
  for (std::string_view v : values(joined)) have.emplace_back(v);
  for (std::string_view v : values(text)) {
    if (std::find(have.begin(), have.end(), v) != have.end()) continue;
    joined += std::string(kValueSeparator) + std::string(v);
    have.emplace_back(v);
  }
}

void CollectFrames(std::string_view area, const Id3v2Header& h, size_t inflateLimit, CodePage choice,
                   WantedFrames& wanted) {
  Id3v2FrameWalker walker(area, h.major);
  Id3v2Frame frame;
  const auto& fields = FieldFrames();
  while (walker.Next(frame)) {
    const std::string_view id = CommonId(frame, h.major);
    const FieldFrame* field = FieldOfFrame(id);
    if (!field) continue;
    FieldValues& values = wanted[field - fields.data()];
    const bool own = id == field->IdFor(h.major);
    std::optional<std::string>& value = own ? values.own : values.other;
    FieldReading& read = own ? values.ownRead : values.otherRead;
    // A repeated text frame adds its values (a 2.3 tag has no other way to hold
    // several); a 2.4 recording time is one moment, read from its first frame.
    const bool repeats = (field->kind == FrameKind::Text || field->kind == FrameKind::Genre) && id == field->id;
    if (value && !repeats) continue;
    if (frame.data.empty()) continue;  // an empty frame holds no value
    std::optional<std::string> content = Id3v2FrameContent(frame, h.major, h.Unsynchronised(), inflateLimit);
    if (!content) continue;  // encrypted, or not inflatable
    const FrameKindSpec& kind = SpecOf(field->kind);
    if (field->Described()) {
      // Only a comment or link without a description is "the" comment or URL;
      // described ones (iTunNORM, iTunPGAP, a tagger's WIKIPEDIA_RELEASE) are
      // data of other programs, kept but not shown.
      std::optional<std::string> description = FrameDescription(field->kind, *content);
      if (description && description->empty()) {
        value = kind.read(*content, choice, &read);
        values.shownAt = frame.offset;
      }
      continue;
    }
    std::string text = kind.read(*content, choice, &read);
    if (!value || value->empty())
      value = text;
    else
      AddValues(*value, text);
  }
}

}  // namespace

bool ParseId3v2Tag(std::string_view tagBytes, Id3v2Tag& tag, CodePage choice, FieldReadings* found,
                   ShownFrames* shown) {
  std::optional<Id3v2Header> header = ParseId3v2Header(tagBytes);
  if (!header) return false;
  WantedFrames wanted;
  std::string area = Id3v2FrameArea(*header, tagBytes);
  CollectFrames(area, *header, std::max(tagBytes.size(), kMinInflateLimit), choice, wanted);
  const auto& frames = FieldFrames();
  for (size_t i = 0; i < frames.size(); ++i) {
    tag.*frames[i].field = wanted[i].own ? *wanted[i].own : wanted[i].other.value_or(std::string());
    if (found) (*found)[IndexOf(frames[i].which)] = wanted[i].own ? wanted[i].ownRead : wanted[i].otherRead;
    if (shown) (*shown)[IndexOf(frames[i].which)] = wanted[i].shownAt;
  }
  return true;
}

std::string ReadId3v2Frame(std::string_view tagBytes, std::string_view id, CodePage choice) {
  std::optional<Id3v2Header> header = ParseId3v2Header(tagBytes);
  if (!header) return {};
  std::string area = Id3v2FrameArea(*header, tagBytes);
  Id3v2FrameWalker walker(area, header->major);
  Id3v2Frame frame;
  while (walker.Next(frame)) {
    if (CommonId(frame, header->major) != id) continue;
    std::optional<std::string> content =
        Id3v2FrameContent(frame, header->major, header->Unsynchronised(), std::max(tagBytes.size(), kMinInflateLimit));
    if (!content) return {};
    const FieldFrame* field = FieldOfFrame(id);
    return SpecOf(field ? field->kind : FrameKind::Text).read(*content, choice, nullptr);
  }
  return {};
}

FileResult<std::string> ReadId3v2Bytes(TagFile& file) {
  // One read usually takes the whole tag: most tags without a picture are a few kilobytes.
  constexpr size_t kFirstRead = 4096;
  FileResult<std::string> bytes = file.Read(0, kFirstRead);
  if (!bytes) return bytes;
  std::optional<Id3v2Header> header = ParseId3v2Header(*bytes);
  if (!header) return std::string();
  uint64_t total = header->TotalSize();
  if (total <= bytes->size()) {
    bytes->resize(static_cast<size_t>(total));
    return bytes;
  }
  // TagFile::Read stops at the end of the file, so a lying size allocates nothing beyond it.
  FileResult<std::string> rest = file.Read(bytes->size(), static_cast<size_t>(total - bytes->size()));
  if (!rest) return rest;
  *bytes += *rest;
  return bytes;
}

bool ReadId3v2(TagFile& file, Id3v2Tag& tag, CodePage choice, FieldReadings* found) {
  FileResult<std::string> bytes = ReadId3v2Bytes(file);
  if (!bytes || bytes->empty()) return false;
  return ParseId3v2Tag(*bytes, tag, choice, found);
}

}  // namespace velkaro
