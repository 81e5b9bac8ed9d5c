/*
 * Parses and edits the MP3 page's naming pattern. ParseMp3Pattern scans the bytes once and pairs
 * each field reference with the literal text before it. The other functions work on the raw
 * pattern text: they spell out the references, cut the pattern to kMp3PatternLimit bytes on
 * character boundaries, append field references, and give the fixed presets.
 */
#include "core/mp3_pattern.h"

#include "platform/codepage.h"
#include "text/byte_text.h"
#include "text/characters.h"

namespace velkaro {

std::optional<Mp3Pattern> ParseMp3Pattern(std::string_view t) {
  if (t.empty()) return std::nullopt;
  Mp3Pattern p;
  p.fields.assign(6, 0);
  p.separators.assign(6, "");
  size_t k = 0;              // next reference slot
  int64_t segmentStart = 1;  // 1-based, as positions in the pattern box count
  bool marker = false;
  const int64_t length = static_cast<int64_t>(t.size());
  for (int64_t pos = 1; pos <= length; ++pos) {
    const char b = t[pos - 1];
    // For "#1-#2": '1' at position 2 stores separator "" and field 1. '-' clears the marker. '2'
    // at position 5 stores separator "-" and field 2. Slot 2 keeps field 0 and separator "".
    if (b == '#') {
      marker = true;
    } else if (marker) {
      if (b >= '1' && b <= '6') {
        // An ending 0 must always follow the last reference.
        if (k + 1 >= p.fields.size()) {
          p.fields.resize(p.fields.size() + 2, 0);
          p.separators.resize(p.separators.size() + 2);
        }
        p.separators[k] = Mid(t, segmentStart, pos - segmentStart - 1);
        p.fields[k] = b - '0';
        ++k;
        segmentStart = pos + 1;
        // The marker stays: "#12" is "#1#2".
      } else {
        marker = false;
      }
    }
  }
  // Text after the last reference goes into slot k, the slot that holds the ending 0.
  if (segmentStart <= length) p.separators[k] = Mid(t, segmentStart, length - segmentStart + 1);
  return p;
}

const std::string& Mp3FieldName(int reference) {
  static const std::string names[] = {"", Gb("艺术家"), Gb("歌曲名"), Gb("专辑"), Gb("音轨"), Gb("年代"), Gb("流派")};
  // Any other reference maps to the "" entry at index 0.
  return names[reference >= 1 && reference <= 6 ? reference : 0];
}

std::string Mp3ReferenceText(std::string_view pattern) {
  std::string r(pattern);
  for (int d = 1; d <= 6; ++d)
    r = ReplaceAll(r, std::string{'#', static_cast<char>('0' + d)}, Mp3FieldName(d), 1, false);
  return r;
}

std::string CutMp3Pattern(std::string_view pattern) {
  if (pattern.size() <= kMp3PatternLimit) return std::string(pattern);
  // The last character, found by walking from the start (GB18030 cannot be read backwards).
  size_t last = 0;
  // The loop stops with last at the start byte of the final character.
  for (size_t i = 0; i < pattern.size(); i += CharLength(pattern, i)) last = i;
  std::string_view tail = pattern.substr(last);
  size_t keep = 0;
  // Whole characters are kept from the start while they still fit beside the tail. With a 2-byte
  // tail, leading bytes fill at most 48. If a 2-byte character would cross byte 48, the cut stops
  // at 47 and gives 49 bytes.
  for (size_t i = 0; i < last;) {
    size_t len = CharLength(pattern, i);
    if (keep + len + tail.size() > kMp3PatternLimit) break;
    keep += len;
    i += len;
  }
  return std::string(pattern.substr(0, keep)).append(tail);
}

std::string AppendMp3Field(std::string_view pattern, int reference) {
  const std::string ref{'#', static_cast<char>('0' + reference)};
  if (pattern.empty()) return ref;
  return std::string(pattern) + "-" + ref;
}

const std::array<Mp3Preset, 4>& Mp3Presets() {
  static const std::array<Mp3Preset, 4> presets = {{
      {"艺术家-歌曲名", "#1-#2"},
      {"艺术家-专辑-歌曲名", "#1-#3-#2"},
      {"艺术家-专辑-年代-歌曲名", "#1-#3-#5-#2"},
      {"艺术家-专辑-年代-歌曲名-音轨", "#1-#3-#5-#2-#4"},
  }};
  return presets;
}

}  // namespace velkaro
