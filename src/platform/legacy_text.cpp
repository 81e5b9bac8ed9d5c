#include "platform/legacy_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "platform/codepage.h"
#include "platform/common_han.h"
#include "platform/iconv_descriptor.h"
#include "text/characters.h"

namespace velkaro {
namespace {

struct PageNames {
  CodePage page;
  const char* label;  // UTF-8; shown in the settings window after conversion
  const char* cli;
  const char* iconvName;
};

// CP936, CP950, CP932 and CP949 are what Windows and the players of the time
// wrote under the names GBK, Big5, Shift-JIS and EUC-KR.
constexpr std::array<PageNames, 8> kPages{{
    {CodePage::Auto, "自动", "auto", nullptr},
    {CodePage::Gbk, "GBK", "gbk", "CP936"},
    {CodePage::Big5, "Big5", "big5", "CP950"},
    {CodePage::Utf8, "UTF-8", "utf-8", nullptr},
    {CodePage::Latin1, "Latin-1", "latin1", "ISO-8859-1"},
    {CodePage::ShiftJis, "Shift-JIS", "shift-jis", "CP932"},
    {CodePage::EucKr, "EUC-KR", "euc-kr", "CP949"},
    {CodePage::Cp1251, "Windows-1251", "cp1251", "CP1251"},
}};

const PageNames& NamesOf(CodePage page) { return kPages[static_cast<size_t>(page)]; }

uint8_t At(std::string_view b, size_t i) { return static_cast<uint8_t>(b[i]); }

// An iconv descriptor for one direction, for converting one character at a time.
class CharConverter {
 public:
  CharConverter(const char* to, const char* from) : descriptor_(to, from) {}

  // nullopt when the bytes are no whole character of the source encoding, or
  // the target has none for it.
  std::optional<std::string> Convert(std::string_view bytes) {
    iconv_t cd = descriptor_.Reset();
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    std::array<char, 16> out{};
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    return std::string(out.data(), out.size() - outLeft);
  }

 private:
  IconvDescriptor descriptor_;
};

// Reads one character of a code page as a code point, opened per code page and thread.
class CharDecoder {
 public:
  explicit CharDecoder(const char* from) : converter_("UTF-32LE", from) {}

  // The one character the bytes encode; nullopt when they encode none or several.
  std::optional<char32_t> Decode(std::string_view bytes) {
    std::optional<std::string> out = converter_.Convert(bytes);
    if (!out || out->size() != 4) return std::nullopt;
    char32_t code = 0;
    for (int k = 3; k >= 0; --k) code = code << 8 | static_cast<uint8_t>((*out)[k]);
    return code;
  }

 private:
  CharConverter converter_;
};

CharDecoder& DecoderFor(CodePage page) {
  thread_local std::array<std::unique_ptr<CharDecoder>, kPages.size()> decoders;
  auto& slot = decoders[static_cast<size_t>(page)];
  if (!slot) slot = std::make_unique<CharDecoder>(NamesOf(page).iconvName);
  return *slot;
}

// Characters no reading may yield: C1 controls and private-use code points
// (the user-defined areas of GBK and Big5 land there).
bool IsForbidden(char32_t c) { return (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000; }

// Bytes the character starting with `lead` takes in a code page.
size_t CharBytes(CodePage page, uint8_t lead) {
  if (lead < 0x80) return 1;
  switch (page) {
    case CodePage::Gbk:
    case CodePage::Big5:
    case CodePage::EucKr:
      return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
    case CodePage::ShiftJis:
      return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    default:
      return 1;
  }
}

struct Piece {
  char32_t code = 0;
  size_t start = 0;
  size_t size = 0;
  bool bad = false;  // shown as \xNN marks, one per byte
};

struct Reading {
  CodePage page = CodePage::Auto;
  std::vector<Piece> pieces;
  size_t badBytes = 0;    // unreadable bytes before a cut-off tail
  bool cutShort = false;  // the text ends inside a multi-byte character
  int score = 0;
};

void AddBad(Reading& r, size_t start, size_t size) {
  r.pieces.push_back({0, start, size, true});
  r.badBytes += size;
}

// A sequence the text ends in the middle of: a valid UTF-8 lead with fewer
// continuation bytes than it announces.
bool IsCutUtf8(std::string_view b, size_t i) {
  const uint8_t lead = At(b, i);
  const size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                      : lead >= 0xE0 && lead <= 0xEF ? 3
                      : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                     : 0;
  if (need == 0 || b.size() - i >= need) return false;
  for (size_t k = i + 1; k < b.size(); ++k)
    if (At(b, k) < 0x80 || At(b, k) > 0xBF) return false;
  return true;
}

Reading ReadUtf8(std::string_view b) {
  Reading r;
  r.page = CodePage::Utf8;
  for (size_t i = 0; i < b.size();) {
    char32_t code = 0;
    const size_t len = Utf8CharAt(b, i, code);
    if (len == 0 && IsCutUtf8(b, i)) {
      r.pieces.push_back({0, i, b.size() - i, true});
      r.cutShort = true;
      break;
    }
    if (len == 0) {
      AddBad(r, i, 1);
      i += 1;
    } else if (IsForbidden(code)) {
      AddBad(r, i, len);
      i += len;
    } else {
      r.pieces.push_back({code, i, len, false});
      i += len;
    }
  }
  return r;
}

Reading ReadWith(std::string_view b, CodePage page) {
  if (page == CodePage::Utf8) return ReadUtf8(b);
  Reading r;
  r.page = page;
  CharDecoder& decoder = DecoderFor(page);
  for (size_t i = 0; i < b.size();) {
    const uint8_t lead = At(b, i);
    if (lead < 0x80) {
      r.pieces.push_back({lead, i, 1, false});
      ++i;
      continue;
    }
    const size_t len = CharBytes(page, lead);
    if (i + len > b.size()) {
      r.pieces.push_back({0, i, b.size() - i, true});
      r.cutShort = true;
      break;
    }
    std::optional<char32_t> code = decoder.Decode(b.substr(i, len));
    if (!code) {
      AddBad(r, i, 1);  // the next byte may still start a character of its own
      i += 1;
    } else if (IsForbidden(*code)) {
      AddBad(r, i, len);
      i += len;
    } else {
      r.pieces.push_back({*code, i, len, false});
      i += len;
    }
  }
  return r;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string ToUtf8(const Reading& r, std::string_view b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(b.size() * 2);
  for (const Piece& p : r.pieces) {
    if (!p.bad) {
      AppendUtf8(out, p.code);
      continue;
    }
    for (size_t k = p.start; k < p.start + p.size; ++k) {
      out += "\\x";
      out.push_back(kHex[At(b, k) >> 4]);
      out.push_back(kHex[At(b, k) & 0xF]);
    }
  }
  return out;
}

LegacyText Render(const Reading& r, std::string_view b) {
  LegacyText result;
  // Every piece is a Unicode scalar value or ASCII marks, so GB18030 holds it.
  result.text = Utf8ToGb18030(ToUtf8(r, b)).value_or(std::string());
  result.used = r.page;
  result.unreadable = r.badBytes > 0 || r.cutShort;
  result.badBytes = r.badBytes;
  result.cutTail = r.cutShort ? r.pieces.back().size : 0;
  return result;
}

// --- plausibility ---------------------------------------------------------

// Frequent characters of either script weigh most; the level-one block of
// GB2312 and the frequent block of Big5 a little; symbols nothing; kana,
// Greek, Cyrillic, box drawing and the like count against a reading, since
// they are what the other script's bytes turn into.
int GbkScore(const Piece& p, std::string_view b) {
  if (p.size != 2) return 0;
  const uint8_t lead = At(b, p.start), trail = At(b, p.start + 1);
  if (IsCommonHan(p.code)) return 4;
  if (lead >= 0xA1 && lead <= 0xA3) return 0;   // punctuation, full-width letters
  if (lead == 0xA8 && trail <= 0xC0) return 0;  // pinyin's accented vowels
  if (lead >= 0xA4 && lead <= 0xA9) return -4;  // kana, Greek, Cyrillic, bopomofo, box drawing
  if (trail >= 0xA1 && lead >= 0xB0 && lead <= 0xD7) return 2;
  if (trail >= 0xA1 && lead >= 0xD8 && lead <= 0xF7) return 0;
  return -1;  // the extension areas outside GB2312: real, but rare
}

int Big5Score(const Piece& p, std::string_view b) {
  if (p.size != 2) return 0;
  if (IsCommonHan(p.code)) return 4;
  const unsigned pair = At(b, p.start) << 8 | At(b, p.start + 1);
  if (pair >= 0xA140 && pair <= 0xA3FE) return 0;  // punctuation, bopomofo
  if (pair >= 0xA440 && pair <= 0xC67E) return 1;  // the frequent characters
  if (pair >= 0xC940 && pair <= 0xF9D5) return 0;  // the less frequent ones
  return -4;                                       // kana and box drawing added by vendors
}

bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsUpperLatin1(int c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool IsLowerLatin1(int c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }
bool IsLatin1Letter(int c) { return IsUpperLatin1(c) || IsLowerLatin1(c); }

// European words hold one accented letter, now and then two, among ASCII
// letters ("Björk", "Ça va", "Größe"); an upper-case one follows no lower-case
// letter. Long runs of high bytes are what Chinese looks like in Latin-1.
int Latin1Score(std::string_view b) {
  int score = 0;
  for (size_t i = 0; i < b.size();) {
    if (At(b, i) < 0x80) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < b.size() && At(b, end) >= 0x80) ++end;
    const int len = static_cast<int>(end - i);
    const int before = i > 0 ? At(b, i - 1) : -1;
    const int after = end < b.size() ? At(b, end) : -1;
    const bool besideLetter = IsAsciiLetter(before) || IsAsciiLetter(after);
    bool letters = true, caseFits = true;
    for (size_t k = i; k < end; ++k) {
      const int c = At(b, k);
      const int prev = k > 0 ? At(b, k - 1) : -1;
      letters = letters && IsLatin1Letter(c);
      if (IsUpperLatin1(c) && IsLowerLatin1(prev)) caseFits = false;
    }
    // Nor does a word go on in lower case after two capitals ("AÃæ", "ÐÂc"
    // are GBK's 面 and 新 beside a letter), while "AÇÃO" and "Ça" do.
    for (size_t k = i; k <= end && k < b.size(); ++k)
      if (k >= 2 && IsLowerLatin1(At(b, k)) && IsUpperLatin1(At(b, k - 1)) && IsUpperLatin1(At(b, k - 2)))
        caseFits = false;
    if (IsLowerLatin1(At(b, end - 1)) && after >= 'A' && after <= 'Z') caseFits = false;
    if (len <= 2 && letters && caseFits && besideLetter)
      score += len == 2 ? 6 : IsAsciiLetter(before) && IsAsciiLetter(after) ? 8 : 6;
    else if (len == 1 && letters)
      score += 1;  // "à" standing alone
    else if (len > 1 || !caseFits)
      score -= 3 * len;
    // a lone symbol ("Don´t", "5°") neither helps nor hurts
    i = end;
  }
  return score;
}

// The letters of the alphabets of modern Greek, Russian and its neighbours,
// Hebrew and Arabic; 0 for anything else.
int OtherAlphabet(char32_t c) {
  if (c >= 0x386 && c <= 0x3CE) return 1;
  if ((c >= 0x400 && c <= 0x45F) || c == 0x490 || c == 0x491) return 2;
  if (c >= 0x5D0 && c <= 0x5EA) return 3;
  if (c >= 0x620 && c <= 0x64A) return 4;
  return 0;
}

// Characters a real UTF-8 title holds: European letters (pinyin's tone marks
// and Romanian's comma letters among them), punctuation, CJK and kana,
// Hangul, full-width forms, emoji. GBK or Big5 bytes that happen to be valid
// UTF-8 turn into combining marks, Yi syllables and the like instead.
bool IsLikelyUtf8Character(char32_t c) {
  return (c >= 0xA0 && c <= 0x17F) || (c >= 0x1CD && c <= 0x1DC) || (c >= 0x218 && c <= 0x21B) ||
         (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xFE30 && c <= 0xFFEF) ||
         (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The multi-byte characters of a UTF-8 reading that a real title holds, and
// those it would not. A Greek, Cyrillic, Hebrew or Arabic letter counts only
// beside another of its alphabet: alone it is more often one GBK character
// ("笑" is the bytes of "Ц").
std::pair<int, int> LikelyAndUnlikely(const Reading& r) {
  int likely = 0, unlikely = 0;
  const auto& ps = r.pieces;
  for (size_t i = 0; i < ps.size(); ++i) {
    if (ps[i].bad || ps[i].size == 1) continue;
    bool ok = IsLikelyUtf8Character(ps[i].code);
    if (const int alphabet = OtherAlphabet(ps[i].code))
      ok = (i > 0 && OtherAlphabet(ps[i - 1].code) == alphabet) ||
           (i + 1 < ps.size() && OtherAlphabet(ps[i + 1].code) == alphabet);
    ++(ok ? likely : unlikely);
  }
  return {likely, unlikely};
}

int Utf8Score(const Reading& r) {
  const auto [likely, unlikely] = LikelyAndUnlikely(r);
  return 6 * (likely - unlikely);
}

// Most text without an encoding came from mainland players, and it is what
// the ID3v1 writer writes: a GBK reading starts a little ahead.
constexpr int kGbkHeadStart = 1;
constexpr int kCutTailCost = 3;

void Score(Reading& r, std::string_view b) {
  r.score = 0;
  if (r.page == CodePage::Latin1) {
    r.score = Latin1Score(b);
    return;
  }
  if (r.page == CodePage::Utf8) {
    r.score = Utf8Score(r);
    return;
  }
  if (r.page == CodePage::Gbk) r.score = kGbkHeadStart;
  // A character cut off at the end is believable in a fixed-width field, but
  // it is no evidence for the reading: a whole reading of the same bytes wins.
  if (r.cutShort) r.score -= kCutTailCost;
  for (const Piece& p : r.pieces) {
    if (p.bad) continue;
    r.score += r.page == CodePage::Gbk ? GbkScore(p, b) : Big5Score(p, b);
  }
}

bool IsWholeUtf8(std::string_view b) {
  for (size_t i = 0; i < b.size();) {
    char32_t code = 0;
    const size_t len = Utf8CharAt(b, i, code);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

bool HasMultiByte(const Reading& r) {
  for (const Piece& p : r.pieces)
    if (!p.bad && p.size > 1) return true;
  return false;
}

LegacyText DecodeAuto(std::string_view b) {
  if (IsAscii(b)) return {std::string(b), CodePage::Auto, false};
  Reading utf8 = ReadUtf8(b);
  const bool utf8Whole = utf8.badBytes == 0 && HasMultiByte(utf8);
  if (utf8Whole && LikelyAndUnlikely(utf8).second == 0) return Render(utf8, b);

  // Valid UTF-8 made of unlikely characters competes with the others; UTF-8
  // that is not valid does not compete at all.
  std::vector<Reading> readings{ReadWith(b, CodePage::Gbk), ReadWith(b, CodePage::Big5), ReadWith(b, CodePage::Latin1)};
  if (utf8Whole) readings.push_back(std::move(utf8));
  for (Reading& r : readings) Score(r, b);
  // Fewest unreadable bytes first (a reading that takes every byte beats any
  // that does not), then plausibility; ties keep the order above, GBK first.
  const Reading* best = &readings[0];
  for (const Reading& r : readings)
    if (std::make_tuple(-static_cast<long>(r.badBytes), r.score) >
        std::make_tuple(-static_cast<long>(best->badBytes), best->score))
      best = &r;
  return Render(*best, b);
}

// Code points of a GB18030 text, one per character; a byte sequence that is no
// character comes back as nullopt in its place.
std::vector<std::pair<std::string_view, std::optional<char32_t>>> Characters(std::string_view gb) {
  std::vector<std::pair<std::string_view, std::optional<char32_t>>> out;
  for (size_t i = 0; i < gb.size();) {
    const size_t len = CharLength(gb, i);
    std::string_view one = gb.substr(i, len);
    std::optional<char32_t> code;
    if (len == 1) {
      if (At(gb, i) < 0x80) code = At(gb, i);
    } else if (std::optional<std::string> utf8 = Gb18030ToUtf8(one)) {
      char32_t c = 0;
      if (Utf8CharAt(*utf8, 0, c) == utf8->size()) code = c;
    }
    out.emplace_back(one, code);
    i += len;
  }
  return out;
}

// A character's GBK bytes: one or two, never a four-byte GB18030 form.
std::optional<std::string> GbkBytes(std::string_view gbCharacter) {
  thread_local CharConverter converter("CP936", "GB18030");
  std::optional<std::string> out = converter.Convert(gbCharacter);
  if (!out || out->empty() || out->size() > 2) return std::nullopt;
  return out;
}

}  // namespace

const std::vector<CodePage>& AllCodePages() {
  static const std::vector<CodePage> pages = [] {
    std::vector<CodePage> v;
    for (const PageNames& n : kPages) v.push_back(n.page);
    return v;
  }();
  return pages;
}

std::string CodePageLabel(CodePage page) { return Gb(NamesOf(page).label); }

std::string_view CodePageCliName(CodePage page) { return NamesOf(page).cli; }

std::optional<CodePage> ParseCodePage(std::string_view cliName) {
  std::string lower(cliName);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "utf8") return CodePage::Utf8;
  for (const PageNames& n : kPages)
    if (lower == n.cli) return n.page;
  return std::nullopt;
}

LegacyText DecodeLegacy(std::string_view bytes, CodePage choice) {
  if (choice == CodePage::Auto) return DecodeAuto(bytes);
  if (IsAscii(bytes)) return {std::string(bytes), choice, false};
  return Render(ReadWith(bytes, choice), bytes);
}

Id3v1Bytes EncodeForId3v1(std::string_view gb18030) {
  const auto chars = Characters(gb18030);
  bool latin1 = true;
  for (const auto& [text, code] : chars)
    if (!code || *code > 0xFF || IsForbidden(*code)) latin1 = false;

  auto encode = [&](CodePage page) {
    Id3v1Bytes out;
    out.used = page;
    std::string kept;
    for (const auto& [text, code] : chars) {
      std::optional<std::string> bytes;
      if (code && !IsForbidden(*code))
        bytes = page == CodePage::Latin1 ? std::optional<std::string>(std::string(1, static_cast<char>(*code)))
                                         : GbkBytes(text);
      if (!bytes) {
        out.leftOut.emplace_back(text);
        continue;
      }
      out.bytes += *bytes;
      kept += text;
    }
    out.readsBack = DecodeLegacy(out.bytes, CodePage::Auto).text == kept;
    return out;
  };

  if (latin1) {
    Id3v1Bytes out = encode(CodePage::Latin1);
    if (out.readsBack) return out;
    // Latin-1 bytes that read better as Chinese: GBK, if it holds the text
    // whole and reads back, says the same thing unambiguously.
    Id3v1Bytes gbk = encode(CodePage::Gbk);
    if (gbk.leftOut.empty() && gbk.readsBack) return gbk;
    return out;
  }
  return encode(CodePage::Gbk);
}

std::optional<std::string> ConvertNameToUtf8(std::string_view diskBytes, CodePage from) {
  if (IsAscii(diskBytes)) return std::nullopt;
  if (IsWholeUtf8(diskBytes)) return std::nullopt;
  LegacyText text = DecodeLegacy(diskBytes, from);
  if (text.unreadable) return std::nullopt;
  return Gb18030ToUtf8(text.text);
}

}  // namespace velkaro
