/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. One scanner, sequence_at, reads each
 * sequence and accepts encoded surrogates. decode_utf8 keeps bytes it cannot decode as Latin-1
 * code points. is_valid_utf8 and valid_utf8 also reject surrogates, and valid_utf8 replaces each
 * bad byte or surrogate with U+FFFD. append_utf8 is the one encoder the others build their output
 * with.
 */
#include "common/utf.h"

namespace morvel {

namespace {

// Length and value of the sequence at text[i]; 0 when it is not a valid
// (generalised, surrogates allowed) UTF-8 sequence.
std::size_t sequence_at(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len = 0;
  char32_t value = 0;
  char32_t min = 0;
  // The lead byte's top bits give the length; continuation bytes 0x80-0xBF and leads 0xF8-0xFF
  // fall to the else and fail.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2; value = b0 & 0x1F; min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3; value = b0 & 0x0F; min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4; value = b0 & 0x07; min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, so a trailing lone lead byte comes out
  // as one Latin-1 code point.
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  // Rejects overlong forms and values past U+10FFFF: C0 80 decodes to 0, below min 0x80, and F4 90
  // 80 80 gives 0x110000.
  if (value < min || value > 0x10FFFF) return 0;
  cp = value;
  return len;
}

}  // namespace

std::vector<char32_t> decode_utf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = sequence_at(text, i, cp);
    if (len == 0) {
      // Going through unsigned char makes byte 0xE9 become U+00E9 rather than a sign-extended
      // value.
      out.push_back(static_cast<unsigned char>(text[i]));
      ++i;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string encode_utf8(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) append_utf8(out, cp);
  return out;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string out;
  for (char32_t cp : decode_utf8(text)) {
    // U+1F600 less 0x10000 is 0xF600; the high unit is 0xD800+0x3D = 0xD83D and the low unit is
    // 0xDC00+0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string from_utf16(std::u16string_view units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t u = units[i];
    // Only a high surrogate followed directly by a low one is joined; any other surrogate unit is
    // written alone as WTF-8.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    append_utf8(out, u);
  }
  return out;
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = sequence_at(text, i, cp);
    if (len == 0 || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += len;
  }
  return true;
}

std::string valid_utf8(std::string_view text) {
  // Text that is already valid is copied without being scanned a second time.
  if (is_valid_utf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t len = sequence_at(text, i, cp);
    if (len == 0 || (cp >= 0xD800 && cp < 0xE000)) {
      append_utf8(out, 0xFFFD);
      // A bad byte moves on by one, while a well-formed surrogate skips its three bytes, so each
      // gives one U+FFFD.
      i += len == 0 ? 1 : len;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace morvel
