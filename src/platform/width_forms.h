#pragma once
// Full-width and half-width forms of ASCII in GB18030 text: "ＡＢＣ１２３" and
// "ABC123", "（Ｌｉｖｅ）" and "(Live)", the ideographic space and " ".
#include <string>
#include <string_view>

namespace velkaro {

// Full-width letters, digits and punctuation (U+FF01..U+FF5E) and the
// ideographic space (U+3000) become their ASCII forms; every other character
// stays as its bytes are.
std::string ToHalfWidth(std::string_view gb);

// ASCII letters, digits, punctuation and the space become their full-width
// forms; every other character stays as its bytes are.
std::string ToFullWidth(std::string_view gb);

}  // namespace velkaro
