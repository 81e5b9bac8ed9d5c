#include "core/regex_replace.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "core/regex_error_text.h"
#include "platform/codepage.h"

namespace velkaro {

struct RegexReplacer::Code {
  pcre2_code* code = nullptr;
  pcre2_match_data* match = nullptr;
  ~Code() {
    pcre2_match_data_free(match);
    pcre2_code_free(code);
  }
};

namespace {

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

size_t CharactersBefore(std::string_view utf8, size_t offset) {
  size_t count = 0;
  for (size_t i = 0; i < offset && i < utf8.size(); i += Utf8Length(static_cast<unsigned char>(utf8[i]))) ++count;
  return count;
}

// The text of group `number` of the current match, "" when it took no part.
std::string_view Group(std::string_view subject, const PCRE2_SIZE* ovector, uint32_t pairs, uint32_t number) {
  if (number >= pairs) return {};
  const PCRE2_SIZE start = ovector[2 * number], end = ovector[2 * number + 1];
  if (start == PCRE2_UNSET || end < start) return {};
  return subject.substr(start, end - start);
}

// One reference to a group in a replacement: "$n", "${n}" or "${name}".
struct GroupReference {
  size_t length = 0;  // bytes of the reference from its "$"; 0: the "$" is literal
  int number = -1;    // the group; -1: no group of the pattern has that name
};

// The reference at replacement[i] (a "$" with something after it); "$$" is
// no reference and is handled by the caller.
GroupReference ReferenceAt(std::string_view replacement, size_t i, pcre2_code* code) {
  const char next = replacement[i + 1];
  if (next >= '1' && next <= '9') return {2, next - '0'};
  if (next != '{') return {};
  const size_t close = replacement.find('}', i + 2);
  if (close == std::string_view::npos) return {};
  const std::string name(replacement.substr(i + 2, close - i - 2));
  int number = -1;
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
    number = name.size() <= 4 ? std::stoi(name) : -1;
  } else if (!name.empty()) {
    number = pcre2_substring_number_from_name(code, reinterpret_cast<PCRE2_SPTR>(name.c_str()));
    if (number < 0) number = -1;
  }
  return {close - i + 1, number};
}

void AppendExpanded(std::string& out, std::string_view replacement, std::string_view subject, pcre2_code* code,
                    const PCRE2_SIZE* ovector, uint32_t pairs) {
  for (size_t i = 0; i < replacement.size(); ++i) {
    const char c = replacement[i];
    if (c != '$' || i + 1 >= replacement.size()) {
      out.push_back(c);
      continue;
    }
    if (replacement[i + 1] == '$') {
      out.push_back('$');
      ++i;
      continue;
    }
    const GroupReference ref = ReferenceAt(replacement, i, code);
    if (ref.length == 0) {
      out.push_back(c);
      continue;
    }
    if (ref.number >= 0) out.append(Group(subject, ovector, pairs, static_cast<uint32_t>(ref.number)));
    i += ref.length - 1;
  }
}

}  // namespace

RegexReplacer::RegexReplacer(std::string_view patternGb, bool caseSensitive) {
  std::optional<std::string> pattern = Gb18030ToUtf8(patternGb);
  if (!pattern) {
    error_ = Gb("正则表达式含有无法识别的字符");
    return;
  }
  // \C would match half a character and leave a name that is no text.
  uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern->data()), pattern->size(), options,
                                       &errorCode, &errorOffset, nullptr);
  if (!compiled) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    // Our words first; PCRE2's own follow for those who know them.
    error_ = Gb("正则表达式有误（第 ") + std::to_string(CharactersBefore(*pattern, errorOffset) + 1) +
             Gb(" 个字符）：") + RegexErrorReason(errorCode) + " [" + reinterpret_cast<const char*>(message) + "]";
    return;
  }
  code_ = new Code;
  code_->code = compiled;
  code_->match = pcre2_match_data_create_from_pattern(compiled, nullptr);
}

RegexReplacer::~RegexReplacer() { delete code_; }

std::string RegexReplacer::ReplacementError(std::string_view replacementGb) const {
  if (!code_) return {};
  std::optional<std::string> replacement = Gb18030ToUtf8(replacementGb);
  if (!replacement) return Gb("替换文字含有无法识别的字符");
  uint32_t groups = 0;
  pcre2_pattern_info(code_->code, PCRE2_INFO_CAPTURECOUNT, &groups);
  const std::string_view r = *replacement;
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    if (r[i] != '$') continue;
    if (r[i + 1] == '$') {
      ++i;
      continue;
    }
    const GroupReference ref = ReferenceAt(r, i, code_->code);
    if (ref.length == 0) continue;
    if (ref.number < 0 || static_cast<uint32_t>(ref.number) > groups) {
      // Expanded to nothing, it would quietly drop a part of every name.
      return Gb("替换文字中的“") + *Utf8ToGb18030(r.substr(i, ref.length)) + Gb("”不是正则表达式中的分组（共 ") +
             std::to_string(groups) + Gb(" 个分组）");
    }
    i += ref.length - 1;
  }
  return {};
}

RegexReplacer::Result RegexReplacer::ReplaceAll(std::string_view textGb, std::string_view replacementGb) const {
  if (!code_) return {};
  std::optional<std::string> subject = Gb18030ToUtf8(textGb);
  std::optional<std::string> replacement = Gb18030ToUtf8(replacementGb);
  if (!subject || !replacement) return {};
  const std::string_view s = *subject;
  const auto* data = reinterpret_cast<PCRE2_SPTR>(s.data());
  std::string out;
  size_t copied = 0, start = 0;
  while (start <= s.size()) {
    const int rc = pcre2_match(code_->code, data, s.size(), start, 0, code_->match, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    // A limit passed (or any other failure) leaves no answer: "no match"
    // would give a name the pattern may well have changed.
    if (rc < 0) return {Outcome::OverLimit, {}};
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(code_->match);
    const size_t matchStart = ovector[0];
    const size_t matchEnd = std::max<size_t>(ovector[1], matchStart);  // \K may put the end first
    out.append(s.substr(copied, matchStart - copied));
    AppendExpanded(out, *replacement, s, code_->code, ovector, static_cast<uint32_t>(rc));
    copied = matchEnd;
    if (matchEnd == matchStart) {
      // An empty match: keep the next character and look again after it,
      // so "x*" replaces once between every two characters.
      if (matchStart >= s.size()) break;
      const size_t next = matchStart + Utf8Length(static_cast<unsigned char>(s[matchStart]));
      out.append(s.substr(matchStart, next - matchStart));
      copied = start = next;
    } else {
      start = matchEnd;
    }
  }
  if (copied < s.size()) out.append(s.substr(copied));
  std::optional<std::string> gb = Utf8ToGb18030(out);
  if (!gb) return {};
  return {Outcome::Replaced, *std::move(gb)};
}

std::string RegexError(std::string_view patternGb, bool caseSensitive) {
  return RegexReplacer(patternGb, caseSensitive).Error();
}

std::string RegexRuleError(std::string_view patternGb, bool caseSensitive, std::string_view replacementGb) {
  const RegexReplacer regex(patternGb, caseSensitive);
  return regex.Valid() ? regex.ReplacementError(replacementGb) : regex.Error();
}

}  // namespace velkaro
