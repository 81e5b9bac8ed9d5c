#pragma once
// Replace by a regular expression (PCRE2). Program texts are GB18030; the
// pattern and the names are matched as Unicode characters, so "." is one
// character whatever its byte length and caseless matching folds every
// script PCRE2 knows, not just ASCII.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velkaro {

class RegexReplacer {
 public:
  // Compiles the pattern; a pattern that does not compile leaves the
  // replacer invalid with the reason in Error().
  RegexReplacer(std::string_view patternGb, bool caseSensitive);
  ~RegexReplacer();
  RegexReplacer(const RegexReplacer&) = delete;
  RegexReplacer& operator=(const RegexReplacer&) = delete;

  bool Valid() const { return code_ != nullptr; }
  // Why the pattern does not compile, with the character position (GB18030); "" when valid.
  const std::string& Error() const { return error_; }

  // Why replacementGb cannot be used with this pattern ("" when it can): a
  // "$n" or "${n}" beyond the pattern's groups, or a "${name}" it does not name.
  std::string ReplacementError(std::string_view replacementGb) const;

  enum class Outcome {
    Replaced,
    NotText,    // the replacer is invalid, or text or replacement is not GB18030: text stays as it is
    OverLimit,  // matching passed the engine's limits (time, depth or memory): no answer for this text
  };
  struct Result {
    Outcome outcome = Outcome::NotText;
    std::string text;  // when Replaced
  };
  // Every match in text replaced, left to right. In replacementGb "$1".."$9"
  // and "${n}" or "${name}" stand for groups ("" when the group took no
  // part), "$$" for "$"; any other "$" is literal.
  Result ReplaceAll(std::string_view textGb, std::string_view replacementGb) const;

 private:
  struct Code;
  Code* code_ = nullptr;
  std::string error_;
};

// The reason a pattern does not compile, "" when it does.
std::string RegexError(std::string_view patternGb, bool caseSensitive);

// The reason the pattern, or else the replacement with it, cannot be used; "" when both can.
std::string RegexRuleError(std::string_view patternGb, bool caseSensitive, std::string_view replacementGb);

}  // namespace velkaro
