#pragma once
// Sort keys for names made of ASCII characters alone, built from a table
// rather than by the collator: most folders hold only such names, and the
// collator's keys are most of the cost of listing them in order.
//
// For ASCII text the collator gives each character at most one collation
// element, the same secondary weight to all, and each run of digits elements
// that order by its value. So a key of the primary weights (a rank per
// character, a number as its length and digits) followed by the tertiary ones
// orders names exactly as the collator's own keys do. The weights are read
// from the collator when the table is made; should it not behave as above
// (other data, other settings), the table reports itself unusable and the
// collator is asked for every key.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

class NameCollator;

class AsciiNameKeys {
 public:
  explicit AsciiNameKeys(const NameCollator& collator);

  // The table of the collator every name order uses.
  static const AsciiNameKeys& Shared();

  bool usable() const { return usable_; }

  // Appends the key of name, which must be ASCII. Keys compare with memcmp,
  // in the order of the collator's keys; they are not the collator's keys.
  void Append(std::string_view name, std::string& keys) const;

 private:
  struct Weights {
    uint8_t primary = 0;   // 0: the character is ignored
    uint8_t tertiary = 0;  // orders characters of one primary weight
  };
  std::array<Weights, 128> weights_{};
  uint8_t numberPrimary_ = 0;  // where a run of digits stands among the characters
  bool usable_ = false;
};

}  // namespace velkaro
