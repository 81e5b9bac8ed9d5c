#include "tags/frame_kinds.h"

#include <algorithm>
#include <utility>

#include "platform/codepage.h"
#include "tags/byte_numbers.h"
#include "tags/genre_table.h"
#include "tags/tag_text.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// Encoding byte and encoded text: ASCII (or bytes that are no GB18030 text)
// as they stand, anything else as UTF-16 so that other players read it.
std::pair<char, std::string> EncodeText(std::string_view text) {
  if (IsAscii(text)) return {kLatin1, std::string(text)};
  std::string utf16 = EncodeUtf16WithBom(text);
  if (utf16.empty()) return {kLatin1, std::string(text)};
  return {kUtf16, utf16};
}

// Text: the encoding byte, then the values.
std::string ReadText(std::string_view content, CodePage choice, FieldReading* found) {
  if (content.empty()) return {};
  return DecodeTextValues(ByteAt(content, 0), content.substr(1), choice, found);
}

std::string WriteText(std::string_view text) {
  auto [encoding, bytes] = EncodeText(text);
  return encoding + bytes;
}

// Genre: a text frame whose values are an ID3v1 genre number alone (as 2.4
// stores it) or the older bracketed forms; several values are resolved one by one.
std::string ReadGenre(std::string_view content, CodePage choice, FieldReading* found) {
  if (content.empty()) return {};
  std::string joined = ReadText(content, choice, found);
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

// The genre text is written as it stands; the tag window and the edits decide its form.
std::string WriteGenre(std::string_view text) { return WriteText(text); }

// WXXX: encoding, description, then the URL, always ISO-8859-1.
std::string ReadUrl(std::string_view content, CodePage choice, FieldReading* found) {
  if (content.empty()) return {};
  size_t urlAt = SkipTerminated(content, 1, ByteAt(content, 0));
  if (urlAt == std::string_view::npos) return {};
  std::string_view url = content.substr(urlAt);
  return UrlFromFrame(url.substr(0, url.find('\0')), choice, found);
}

// Only the (empty) description has an encoding. Characters beyond ISO-8859-1
// go percent-encoded, as a browser sends them.
std::string WriteUrl(std::string_view text) { return std::string(2, '\0') + UrlForFrame(text); }

// COMM: encoding, language, description, text.
std::string ReadComment(std::string_view content, CodePage choice, FieldReading* found) {
  if (content.size() < 4) return {};
  uint8_t encoding = ByteAt(content, 0);
  size_t textAt = SkipTerminated(content, 4, encoding);
  if (textAt == std::string_view::npos) return {};
  return DecodeTextValues(encoding, content.substr(textAt), choice, found);
}

std::string WriteComment(std::string_view text) {
  auto [encoding, bytes] = EncodeText(text);
  std::string description = encoding == kUtf16 ? std::string("\xFF\xFE\0\0", 4) : std::string(1, '\0');
  return encoding + std::string(kCommentLanguage) + description + bytes;
}

}  // namespace

const FrameKindSpec& SpecOf(FrameKind kind) {
  static const FrameKindSpec text{ReadText, WriteText, 0};
  static const FrameKindSpec genre{ReadGenre, WriteGenre, 0};
  static const FrameKindSpec url{ReadUrl, WriteUrl, 1};
  static const FrameKindSpec comment{ReadComment, WriteComment, 4};
  switch (kind) {
    case FrameKind::Genre:
      return genre;
    case FrameKind::Url:
      return url;
    case FrameKind::Comment:
      return comment;
    case FrameKind::Text:
    default:
      return text;
  }
}

std::optional<std::string> FrameDescription(FrameKind kind, std::string_view content) {
  const size_t at = SpecOf(kind).descriptionAt;
  if (at == 0 || content.size() < at) return std::nullopt;
  const uint8_t encoding = ByteAt(content, 0);
  const size_t end = SkipTerminated(content, at, encoding);
  return DecodeText(encoding, content.substr(at, end == std::string_view::npos ? std::string_view::npos
                                                                               : end - at - TerminatorWidth(encoding)));
}

}  // namespace velkaro
