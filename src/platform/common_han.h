#pragma once
// Frequent Han characters, Simplified and Traditional forms together: the
// evidence that a two-byte reading of a legacy text is real Chinese and not
// the other script's bytes read by mistake.
namespace velkaro {

bool IsCommonHan(char32_t code);

}  // namespace velkaro
