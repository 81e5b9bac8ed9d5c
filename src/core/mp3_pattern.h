#pragma once
// The naming pattern of the MP3 page ("#1-#2"): its parsing, the reference
// line that spells the fields out, the 50-byte cut, the presets and the field
// buttons' appends. Texts are GB18030.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

namespace velkaro {

// The longest pattern the pattern box keeps, in bytes.
constexpr size_t kMp3PatternLimit = 50;

struct Mp3Pattern {
  // One entry per field reference (1 artist .. 6 genre), then at least one 0.
  std::vector<int> fields;
  // separators[k] is the literal text before reference k; the entry at the
  // ending 0 holds the text after the last reference.
  std::vector<std::string> separators;
};

// nullopt for an empty pattern. A "#" followed by a digit 1-6 is a reference;
// digits right after a reference are references too ("#12" is "#1#2"); any
// other "#" is literal text.
std::optional<Mp3Pattern> ParseMp3Pattern(std::string_view text);

// The field name of a reference 1..6 ("艺术家", ...), "" for others.
const std::string& Mp3FieldName(int reference);

// The pattern with "#1".."#6" replaced by the field names, one after the
// other, so "#12" reads "艺术家2".
std::string Mp3ReferenceText(std::string_view pattern);

// A pattern longer than the limit keeps its leading bytes and its last
// character, 50 bytes at most; multi-byte characters are never split.
std::string CutMp3Pattern(std::string_view pattern);

// What a field button makes of the pattern: "#d" for an empty one, else "-#d" appended.
std::string AppendMp3Field(std::string_view pattern, int reference);

struct Mp3Preset {
  std::string_view itemText;  // UTF-8, as the drop-down shows it
  std::string_view pattern;
};
const std::array<Mp3Preset, 4>& Mp3Presets();

}  // namespace velkaro
