/*
 * Escapes and unescapes text the way JavaScript's escape() and unescape() do, one UTF-16 unit at a
 * time. Each unit is kept, or written as %XX or %uXXXX. Unescaping reverses this and converts the
 * result back to UTF-8.
 */
#include "common/js_escape.h"

#include "common/utf.h"

namespace morvel {

namespace {

bool kept_as_is(char16_t u) {
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return true;
  switch (u) {
    case '@': case '*': case '_': case '+': case '-': case '.': case '/':
      return true;
    default:
      return false;
  }
}

int hex_value(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Value of n hex digits at units[i]; -1 when any is missing or not hex.
int hex_run(std::u16string_view units, std::size_t i, std::size_t n) {
  // Bounds are checked before any digit is read, so a '%' near the end of the text is kept as it
  // is.
  if (i + n > units.size()) return -1;
  int value = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const int d = hex_value(units[i + k]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::string js_escape(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t u : to_utf16(text)) {
    if (kept_as_is(u)) {
      out += static_cast<char>(u);
    } else if (u < 256) {
      out += '%';
      out += digits[u >> 4];
      out += digits[u & 0xF];
    } else {
      out += "%u";
      out += digits[(u >> 12) & 0xF];
      out += digits[(u >> 8) & 0xF];
      out += digits[(u >> 4) & 0xF];
      out += digits[u & 0xF];
    }
  }
  return out;
}

std::string js_unescape(std::string_view text) {
  const std::u16string units = to_utf16(text);
  std::u16string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == '%') {
      if (i + 1 < units.size() && units[i + 1] == 'u') {
        const int v = hex_run(units, i + 2, 4);
        if (v >= 0) {
          out += static_cast<char16_t>(v);
          // Skips the 'u' and four digits, and the loop's ++i passes the '%'. A "%u" without four
          // hex digits keeps its '%' and is not tried as a two-digit escape.
          i += 5;
          continue;
        }
      } else {
        const int v = hex_run(units, i + 1, 2);
        if (v >= 0) {
          out += static_cast<char16_t>(v);
          i += 2;
          continue;
        }
      }
    }
    out += units[i];
  }
  return from_utf16(out);
}

}  // namespace morvel
