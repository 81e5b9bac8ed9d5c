/*
 * Turns a PCRE2 compile error code into a reason in the program's own words, in GB18030. A static
 * table pairs codes with UTF-8 reasons, and a linear scan picks the first match.
 */
#include "core/regex_error_text.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/codepage.h"

namespace velkaro {

std::string RegexErrorReason(int code) {
  // The table holds UTF-8 literals; only the reason that is returned passes through Gb, once per
  // call.
  static const struct {
    int code;
    const char* reason;  // UTF-8 here
  } kReasons[] = {
      {PCRE2_ERROR_END_BACKSLASH, "末尾的反斜杠“\\”后面缺少字符"},
      {PCRE2_ERROR_UNKNOWN_ESCAPE, "反斜杠“\\”后面的字符无法识别"},
      {PCRE2_ERROR_UNSUPPORTED_ESCAPE_SEQUENCE, "不支持这个反斜杠转义"},
      {PCRE2_ERROR_BACKSLASH_C_CALLER_DISABLED, "不能使用 \\C（它会把一个字符截成两半）"},
      {PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER, "{} 中的两个数字前大后小"},
      {PCRE2_ERROR_QUANTIFIER_TOO_BIG, "{} 中的数字太大"},
      {PCRE2_ERROR_QUANTIFIER_INVALID, "重复符号（* + ? {}）前面没有可以重复的内容"},
      {PCRE2_ERROR_MISSING_SQUARE_BRACKET, "方括号“[”缺少对应的“]”"},
      {PCRE2_ERROR_CLASS_RANGE_ORDER, "方括号中的范围前大后小"},
      {PCRE2_ERROR_CLASS_INVALID_RANGE, "方括号中的范围无效"},
      {PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS, "括号“(”缺少对应的“)”"},
      {PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS, "多出一个没有对应“(”的“)”"},
      {PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE, "引用了不存在的分组"},
      {PCRE2_ERROR_DUPLICATE_SUBPATTERN_NAME, "两个命名分组的名字相同"},
      {PCRE2_ERROR_INVALID_SUBPATTERN_NAME, "分组名无效"},
      {PCRE2_ERROR_SUBPATTERN_NAME_EXPECTED, "这里应当是分组名"},
      {PCRE2_ERROR_MISSING_NAME_TERMINATOR, "分组名缺少结尾的“>”"},
      {PCRE2_ERROR_INVALID_AFTER_PARENS_QUERY, "“(?”后面的字符无法识别"},
      {PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH, "向后查找 (?<=…) 的长度必须固定"},
      {PCRE2_ERROR_POSIX_CLASS_NOT_IN_CLASS, "[:…:] 只能写在方括号里"},
      {PCRE2_ERROR_UNKNOWN_POSIX_CLASS, "未知的字符类名"},
      {PCRE2_ERROR_UNKNOWN_UNICODE_PROPERTY, "未知的 Unicode 属性"},
      {PCRE2_ERROR_MALFORMED_UNICODE_PROPERTY, "Unicode 属性写法有误"},
      {PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP, "括号嵌套太深"},
      {PCRE2_ERROR_PATTERN_TOO_LARGE, "表达式太长"},
  };
  // Each code appears once in the table, so the first match is the only one.
  for (const auto& r : kReasons)
    if (r.code == code) return Gb(r.reason);
  // Every code not in the table gets this general reason, so the result is never empty.
  return Gb("表达式写法有误");
}

}  // namespace velkaro
