#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// Text lives in memory as UTF-8. Lone UTF-16 surrogates (which escape() and
// unescape() can produce) are kept as their three-byte forms (WTF-8).

// Decodes to code points; a byte that starts no valid sequence becomes the
// code point of the same value (Latin-1), so nothing is lost or dropped.
std::vector<char32_t> decode_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t cp);
std::string encode_utf8(const std::vector<char32_t>& cps);

// UTF-16 code units of a text, with pairs for characters beyond U+FFFF.
std::u16string to_utf16(std::string_view text);
// Joins surrogate pairs back to characters; lone surrogates stay as they are.
std::string from_utf16(std::u16string_view units);

bool is_valid_utf8(std::string_view text);

// The text as strict UTF-8, for the toolkit: each byte that starts no valid
// sequence, and each lone surrogate, becomes U+FFFD. Valid text is unchanged.
std::string valid_utf8(std::string_view text);

}  // namespace morvel
