#include "collect/ascii_name_keys.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "collect/name_collator.h"

namespace velkaro {
namespace {

// The collator's key of one character in its three levels (primary,
// secondary, tertiary weights); nullopt for a key of any other shape.
struct LevelKeys {
  std::string whole;
  std::string level[3];
};

std::optional<LevelKeys> KeyByLevel(const NameCollator& collator, char c) {
  LevelKeys out;
  out.whole = collator.KeyOfDiskName(std::string_view(&c, 1));
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? out.whole.find('\x01', start) : out.whole.size();
    if (end == std::string::npos) return std::nullopt;
    out.level[i] = out.whole.substr(start, end - start);
    start = end + 1;
  }
  if (out.level[2].find('\x01') != std::string::npos) return std::nullopt;  // more levels than three
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are numbered from the collator's data in runs of at most this many
// digits, each run without its leading zeros.
constexpr size_t kDigitsPerNumber = 254;

}  // namespace

AsciiNameKeys::AsciiNameKeys(const NameCollator& collator) {
  const std::optional<LevelKeys> zero = KeyByLevel(collator, '0');
  if (!zero || zero->level[0].empty()) return;
  const std::string& common = zero->level[1];
  const char numberLead = zero->level[0][0];
  // Numbers must order by value, not digit by digit.
  if (!(collator.KeyOfDiskName("9") < collator.KeyOfDiskName("10"))) return;

  std::vector<std::optional<LevelKeys>> keys(128);
  std::vector<std::string> primaries{std::string(1, numberLead)};
  for (int c = 1; c < 128; ++c) {
    keys[c] = KeyByLevel(collator, static_cast<char>(c));
    if (!keys[c]) return;
    const LevelKeys& k = *keys[c];
    if (IsDigit(static_cast<char>(c))) {
      // Every digit is numbered: its weights are its number's.
      if (k.level[0].empty() || k.level[0][0] != numberLead || k.level[1] != common) return;
      keys[c].reset();
      continue;
    }
    if (k.level[0].empty() && k.level[1].empty() && k.level[2].empty()) {
      keys[c].reset();  // ignored at every level
      continue;
    }
    // One element of the common secondary weight, outside the numbers' range.
    if (k.level[0].empty() || k.level[0][0] == numberLead || k.level[1] != common || k.level[2].empty()) return;
    primaries.push_back(k.level[0]);
  }
  std::sort(primaries.begin(), primaries.end());
  primaries.erase(std::unique(primaries.begin(), primaries.end()), primaries.end());

  // Characters of one primary weight differ at the tertiary level alone, so
  // their whole keys order them as their tertiary weights do.
  std::vector<std::string> wholes;
  for (const auto& k : keys)
    if (k) wholes.push_back(k->whole);
  std::sort(wholes.begin(), wholes.end());
  wholes.erase(std::unique(wholes.begin(), wholes.end()), wholes.end());
  if (primaries.size() > 250 || wholes.size() > 250) return;

  auto rank = [](const std::vector<std::string>& sorted, const std::string& v) {
    return static_cast<uint8_t>(2 + (std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin()));
  };
  table_.numberPrimary = rank(primaries, std::string(1, numberLead));
  for (int c = 1; c < 128; ++c)
    if (keys[c]) table_.weights[c] = {rank(primaries, keys[c]->level[0]), rank(wholes, keys[c]->whole)};
  table_.usable = true;
}

void AsciiNameKeys::Append(std::string_view name, std::string& keys) const {
  // Primary weights: a byte per character; a number as its mark, its length
  // and its digits, so that numbers of more digits come later.
  for (size_t i = 0; i < name.size();) {
    const char c = name[i];
    if (!IsDigit(c)) {
      if (const uint8_t p = table_.weights[static_cast<unsigned char>(c) & 0x7F].primary)
        keys.push_back(static_cast<char>(p));
      ++i;
      continue;
    }
    size_t end = i;
    while (end < name.size() && IsDigit(name[end])) ++end;
    do {
      while (i + 1 < end && name[i] == '0') ++i;
      const size_t length = std::min(kDigitsPerNumber, end - i);
      keys.push_back(static_cast<char>(table_.numberPrimary));
      keys.push_back(static_cast<char>(length + 1));
      keys.append(name.substr(i, length));
      i += length;
    } while (i < end);
  }
  // Below every primary weight: a name that is another's beginning comes first.
  keys.push_back('\x01');
  // Tertiary weights, for names whose primary weights are all alike; a
  // number's are the same as any number's of its value.
  for (char c : name)
    if (!IsDigit(c)) {
      if (const uint8_t t = table_.weights[static_cast<unsigned char>(c) & 0x7F].tertiary)
        keys.push_back(static_cast<char>(t));
    }
}

}  // namespace velkaro
