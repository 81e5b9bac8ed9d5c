#include "tags/id3v2_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "tags/byte_numbers.h"
#include "tags/frame_table.h"
#include "tags/genre_table.h"
#include "tags/id3v2_frames.h"
#include "tags/tag_text.h"

namespace velkaro {
namespace {

constexpr size_t kMinInflateLimit = 64 * 1024;

// The frame identifier in ID3v2.3 terms.
std::string_view CommonId(const Id3v2Frame& f, uint8_t major) { return major == 2 ? Id3v23IdOf(f.id) : f.id; }

// Every frame the reader wants: the twelve fields, and TDRC for the year.
struct WantedFrames {
  std::array<std::optional<std::string>, 12> field;  // FieldFrames() order
  std::optional<std::string> recordingTime;          // TDRC
  std::optional<std::string> plainComment;           // the first COMM without description
};

int FieldIndex(std::string_view id) {
  const auto& frames = FieldFrames();
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].id == id) return static_cast<int>(i);
  return -1;
}

std::string TextFrameValue(std::string_view content) {
  if (content.empty()) return {};
  return DecodeTextValues(ByteAt(content, 0), content.substr(1));
}

// COMM: encoding, language, description, text.
// plain tells whether the description is empty (players show such a frame as "the" comment).
std::string CommentText(std::string_view content, bool* plain) {
  if (content.size() < 4) return {};
  uint8_t encoding = ByteAt(content, 0);
  size_t textAt = SkipTerminated(content, 4, encoding);
  if (plain) {
    size_t descriptionEnd = textAt == std::string_view::npos ? content.size() : textAt - TerminatorWidth(encoding);
    *plain = DecodeText(encoding, content.substr(4, descriptionEnd - 4)).empty();
  }
  if (textAt == std::string_view::npos) return {};
  return DecodeTextValues(encoding, content.substr(textAt));
}

// WXXX: encoding, description, then the URL, always ISO-8859-1.
std::string UrlText(std::string_view content) {
  if (content.empty()) return {};
  size_t urlAt = SkipTerminated(content, 1, ByteAt(content, 0));
  if (urlAt == std::string_view::npos) return {};
  std::string_view url = content.substr(urlAt);
  return UrlFromFrame(url.substr(0, url.find('\0')));
}

std::string FrameText(std::string_view id, std::string_view content) {
  if (id == "COMM") return CommentText(content, nullptr);
  if (id == "WXXX") return UrlText(content);
  return TextFrameValue(content);
}

// A TCON value: an ID3v1 genre number alone (as 2.4 stores it) or the older
// bracketed forms; several values are resolved one by one.
std::string GenreText(std::string_view content) {
  if (content.empty()) return {};
  std::string joined = TextFrameValue(content);
  std::string out;
  size_t at = 0;
  while (at <= joined.size()) {
    size_t end = joined.find(kValueSeparator, at);
    if (end == std::string::npos) end = joined.size();
    std::string_view value = std::string_view(joined).substr(at, end - at);
    bool digits = !value.empty() && value.size() <= 3 &&
                  std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::string name = digits && std::stoi(std::string(value)) < kGenreCount ? GenreName(std::stoi(std::string(value)))
                                                                             : ResolveGenreText(value);
    if (!name.empty()) {
      if (!out.empty()) out += kValueSeparator;
      out += name;
    }
    at = end + kValueSeparator.size();
  }
  return out;
}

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

void CollectFrames(std::string_view area, const Id3v2Header& h, size_t inflateLimit, WantedFrames& wanted) {
  Id3v2FrameWalker walker(area, h.major);
  Id3v2Frame frame;
  int commentIndex = FieldIndex("COMM");
  while (walker.Next(frame)) {
    std::string_view id = CommonId(frame, h.major);
    int index = FieldIndex(id);
    bool isComment = index == commentIndex;
    bool isTdrc = id == "TDRC";
    if (index < 0 && !isTdrc) continue;
    // A repeated text frame adds its values (a 2.3 tag has no other way to hold several).
    const bool repeats = !isComment && !isTdrc && id != "WXXX";
    if (!repeats && !isComment && (isTdrc ? wanted.recordingTime.has_value() : wanted.field[index].has_value()))
      continue;
    if (isComment && wanted.plainComment) continue;
    if (frame.data.empty()) continue;  // an empty frame holds no value
    std::optional<std::string> content = Id3v2FrameContent(frame, h.major, h.Unsynchronised(), inflateLimit);
    if (!content) continue;  // encrypted, or not inflatable
    if (isTdrc) {
      wanted.recordingTime = TextFrameValue(*content);
    } else if (isComment) {
      // Only a comment without a description is "the" comment; described ones
      // (iTunNORM, iTunPGAP) are data of other programs, kept but not shown.
      bool plain = false;
      std::string text = CommentText(*content, &plain);
      if (plain) wanted.plainComment = text;
    } else {
      std::string text = id == "TCON" ? GenreText(*content) : FrameText(id, *content);
      std::optional<std::string>& field = wanted.field[index];
      if (!field || field->empty()) field = text;
      else AddValues(*field, text);
    }
  }
}

}  // namespace

bool ParseId3v2Tag(std::string_view tagBytes, Id3v2Tag& tag) {
  std::optional<Id3v2Header> header = ParseId3v2Header(tagBytes);
  if (!header) return false;
  WantedFrames wanted;
  std::string area = Id3v2FrameArea(*header, tagBytes);
  CollectFrames(area, *header, std::max(tagBytes.size(), kMinInflateLimit), wanted);
  const auto& frames = FieldFrames();
  for (size_t i = 0; i < frames.size(); ++i) tag.*frames[i].field = wanted.field[i].value_or(std::string());
  tag.comment = wanted.plainComment.value_or(std::string());
  // The year: TYER in 2.2 and 2.3, TDRC (recording time) in 2.4; either when the other is missing.
  std::optional<std::string>& tyer = wanted.field[FieldIndex("TYER")];
  if (header->major == 4 && wanted.recordingTime) tag.year = *wanted.recordingTime;
  else if (!tyer && wanted.recordingTime) tag.year = *wanted.recordingTime;
  return true;
}

std::string ReadId3v2Frame(std::string_view tagBytes, std::string_view id) {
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
    return id == "TCON" ? GenreText(*content) : FrameText(id, *content);
  }
  return {};
}

std::optional<std::string> ReadId3v2Bytes(TagFile& file) {
  // One read usually takes the whole tag: most tags without a picture are a few kilobytes.
  constexpr size_t kFirstRead = 4096;
  std::optional<std::string> bytes = file.Read(0, kFirstRead);
  if (!bytes) return std::nullopt;
  std::optional<Id3v2Header> header = ParseId3v2Header(*bytes);
  if (!header) return std::string();
  uint64_t total = header->TotalSize();
  if (total <= bytes->size()) {
    bytes->resize(static_cast<size_t>(total));
    return bytes;
  }
  // TagFile::Read stops at the end of the file, so a lying size allocates nothing beyond it.
  std::optional<std::string> rest = file.Read(bytes->size(), static_cast<size_t>(total - bytes->size()));
  if (!rest) return std::nullopt;
  *bytes += *rest;
  return bytes;
}

bool ReadId3v2(TagFile& file, Id3v2Tag& tag) {
  std::optional<std::string> bytes = ReadId3v2Bytes(file);
  if (!bytes || bytes->empty()) return false;
  return ParseId3v2Tag(*bytes, tag);
}

}  // namespace velkaro
