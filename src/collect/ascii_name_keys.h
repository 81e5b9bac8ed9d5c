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
// from the collator when the table is made, which the build does once;
// should it not behave as above (other data, other settings), the table
// reports itself unusable and the collator is asked for every key.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

class NameCollator;

class AsciiNameKeys {
 public:
  struct Weights {
    uint8_t primary = 0;   // 0: the character is ignored
    uint8_t tertiary = 0;  // orders characters of one primary weight
    bool operator==(const Weights&) const = default;
  };
  // All that a table is: what the build writes out and the program holds.
  struct Table {
    std::array<Weights, 128> weights{};
    uint8_t numberPrimary = 0;  // where a run of digits stands among the characters
    bool usable = false;
    bool operator==(const Table&) const = default;
  };
  explicit AsciiNameKeys(const NameCollator& collator);
  explicit constexpr AsciiNameKeys(const Table& table) : table_(table) {}

  // The table every name order uses, made from the collator while the
  // program was built (make_ascii_name_keys writes this function), so that
  // none is opened for it. ICU's functions carry its major version in their
  // names, so the program runs only with the ICU version, and so the
  // collation data, that the table was made from.
  static const AsciiNameKeys& Shared();

  bool usable() const { return table_.usable; }
  const Table& table() const { return table_; }

  // Appends the key of name, which must be ASCII. Keys compare with memcmp,
  // in the order of the collator's keys; they are not the collator's keys.
  void Append(std::string_view name, std::string& keys) const;

 private:
  Table table_;
};

}  // namespace velkaro
