#include "tags/legacy_frames.h"

#include <vector>

#include "tags/byte_numbers.h"
#include "tags/tag_text.h"
#include "text/characters.h"

namespace velkaro {
namespace {

// Bytes before the first string: the encoding byte, and a language in comments and lyrics.
size_t StringsAt(std::string_view id) {
  if (id == "COMM" || id == "USLT") return 4;
  if (!id.empty() && (id[0] == 'T' || id == "WXXX")) return 1;
  return 0;
}

// The zero-terminated strings of a content; a last terminator ends the last
// string rather than starting an empty one, except where the frame needs that
// string (a comment's text after its description).
std::vector<std::string_view> Strings(std::string_view bytes, size_t needed, bool linkAfterFirst) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (true) {
    const size_t zero = linkAfterFirst && out.size() == 1 ? std::string_view::npos : bytes.find('\0', at);
    if (zero == std::string_view::npos) {
      out.push_back(bytes.substr(at));
      break;
    }
    out.push_back(bytes.substr(at, zero - at));
    at = zero + 1;
  }
  if (out.size() > needed && out.back().empty()) out.pop_back();
  return out;
}

// A UTF-16 byte order mark some taggers put into single-byte text is no character.
std::string_view WithoutMark(std::string_view b) {
  if (b.size() >= 2 &&
      ((ByteAt(b, 0) == 0xFE && ByteAt(b, 1) == 0xFF) || (ByteAt(b, 0) == 0xFF && ByteAt(b, 1) == 0xFE)))
    b.remove_prefix(2);
  return b;
}

struct Read {
  std::string text;
  bool unreadable = false;
  CodePage used = CodePage::Auto;
};

Read ReadUnder(std::string_view bytes, CodePage page) {
  bytes = WithoutMark(bytes);
  if (IsAscii(bytes)) return {std::string(bytes)};
  LegacyText t = DecodeLegacy(bytes, page);
  Read r{std::move(t.text), t.badBytes > 0, t.used};
  // The marks of a character cut off at the end stand last, four bytes each ("\xE4").
  r.text.resize(r.text.size() - 4 * t.cutTail);
  return r;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) {
    if (t.empty()) continue;
    if (!out.empty()) out += kValueSeparator;
    out += t;
  }
  return out;
}

}  // namespace

LegacyFrame ConvertLegacyFrame(std::string_view id, std::string_view content, CodePage page) {
  LegacyFrame out;
  const size_t at = StringsAt(id);
  if (at == 0 || content.size() < at || !IsLegacyEncoding(ByteAt(content, 0))) return out;
  const bool link = id == "WXXX";
  const size_t needed = at == 4 || link ? 2 : 1;
  const std::vector<std::string_view> strings = Strings(content.substr(at), needed, link);
  bool plain = true;
  for (std::string_view s : strings) plain = plain && IsAscii(s);
  if (plain) return out;

  std::vector<std::string> before, after;
  std::string encoded;
  bool unreadable = false;
  for (size_t i = 0; i < strings.size(); ++i) {
    Read r = ReadUnder(strings[i], page);
    unreadable = unreadable || r.unreadable;
    if (r.used != CodePage::Auto) out.used = r.used;
    before.push_back(LegacyFieldText(WithoutMark(strings[i]), CodePage::Latin1));
    after.push_back(r.text);
    if (i > 0) encoded += std::string(2, '\0');  // after a UTF-16 string
    // A link's address stays ISO-8859-1: characters beyond it go percent-encoded.
    encoded += link && i == 1 ? UrlForFrame(r.text) : EncodeUtf16WithBom(r.text);
  }
  out.before = Joined(before);
  out.after = Joined(after);
  if (unreadable) {
    out.state = LegacyFrameState::Unreadable;
    return out;
  }
  out.state = LegacyFrameState::Converted;
  out.content = std::string(1, '\1') + std::string(content.substr(1, at - 1)) + encoded;
  return out;
}

}  // namespace velkaro
