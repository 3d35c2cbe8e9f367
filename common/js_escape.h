#pragma once
#include <string>
#include <string_view>

namespace morvel {

// Percent-escaping exactly as JavaScript's escape() and unescape(): letters,
// digits and @*_+-./ stay; other UTF-16 units become %XX below 256 and %uXXXX
// above (characters beyond U+FFFF as two surrogate escapes). unescape() leaves
// malformed escapes as they are.
std::string js_escape(std::string_view text);
std::string js_unescape(std::string_view text);

}  // namespace morvel
