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

  // Every match in text replaced, left to right. In replacementGb "$1".."$9"
  // and "${n}" or "${name}" stand for groups ("" when the group took no part
  // or does not exist), "$$" for "$"; any other "$" is literal. nullopt
  // when the replacer is invalid or text is not GB18030 (it stays as it is).
  std::optional<std::string> ReplaceAll(std::string_view textGb, std::string_view replacementGb) const;

 private:
  struct Code;
  Code* code_ = nullptr;
  std::string error_;
};

// The reason a pattern does not compile, "" when it does.
std::string RegexError(std::string_view patternGb, bool caseSensitive);

}  // namespace velkaro
