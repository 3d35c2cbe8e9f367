/*
 * General text helpers: splitting and joining, replacing, trimming, parsing integers, finding text
 * between markers, measuring display width and HTML escaping. cut_width, shorten and display_width
 * all weigh characters through column_width, so they agree on widths.
 */
#include "common/text.h"

#include <charconv>
#include <limits>

#include "common/utf.h"

namespace morvel {

std::vector<std::string> split(std::string_view text, std::string_view sep) {
  std::vector<std::string> out;
  // An empty separator would match without ever advancing, so the whole text becomes one field.
  if (sep.empty()) {
    out.emplace_back(text);
    return out;
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(from));
      return out;
    }
    out.emplace_back(text.substr(from, at - from));
    // Empty fields are kept: "a,,b" split at "," gives "a", "", "b", and a trailing separator adds
    // one last empty field.
    from = at + sep.size();
  }
}

std::string field(const std::vector<std::string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position forever.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find(from, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(to);
    // The search goes on in the original text after the match, so inserted text is never searched
    // again: replace_all("aa", "a", "aa") gives "aaaa".
    pos = at + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) {
    // Only ASCII letters are folded; other bytes, including UTF-8 ones, must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> parse_int(std::string_view text) {
  text = trim(text);
  // from_chars accepts no "+" and skips no blanks, so both are removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters are refused: "12a" gives no number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The parse is into long long and then checked against int's range, so "3000000000" is refused
  // rather than wrapped.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

int int_or_zero(std::string_view text) { return parse_int(text).value_or(0); }

std::string mid_between(std::string_view text, std::string_view start, std::string_view end,
                        int mode) {
  const std::size_t s = text.find(start);
  if (s == std::string_view::npos) return {};
  // Any mode other than 1 behaves as mode 2: mid_between("x[ab]y", "[", "]", 2) gives "ab", and
  // mode 1 gives "[ab]".
  const std::size_t from = mode == 1 ? s : s + start.size();
  const std::size_t e = text.find(end, from);
  if (e == std::string_view::npos) return {};
  const std::size_t to = mode == 1 ? e + end.size() : e;
  return std::string(text.substr(from, to - from));
}

namespace {

// Widths follow UTF-16 units as the lists have always counted them: a
// character beyond U+FFFF is two units of width 2.
int column_width(char32_t cp) { return cp >= 0x10000 ? 4 : (cp > 255 ? 2 : 1); }

}  // namespace

std::string cut_width(std::string_view text, int n) {
  // A character beyond U+FFFF is never split.
  const std::vector<char32_t> cps = decode_utf8(text);
  std::size_t units = 0;
  for (char32_t cp : cps) units += cp >= 0x10000 ? 2 : 1;
  // Each UTF-16 unit is at most two columns wide, so when n / 2 is at least the unit count, the
  // whole text fits: with n = 10 and 5 units, it is returned unchanged.
  if (n / 2.0 >= static_cast<double>(units)) return std::string(text);
  std::string out;
  int width = 0;
  for (char32_t cp : cps) {
    const int w = column_width(cp);
    // The cut stops at the first character that does not fit, so a wide character is never half
    // kept: "ab中" with n = 3 gives "ab".
    if (width + w > n) break;
    width += w;
    append_utf8(out, cp);
  }
  return out;
}

std::string shorten(std::string_view text, int n) {
  std::string whole = cut_width(text, n);
  if (whole.size() == text.size()) return whole;
  // Two columns are kept for the "…": "abcdef" with n = 4 gives "ab…", and with n of 2 or less a
  // text that does not fit gives "".
  return n > 2 ? cut_width(text, n - 2) + "…" : std::string();
}

int display_width(std::string_view text) {
  int width = 0;
  for (char32_t cp : decode_utf8(text)) width += column_width(cp);
  return width;
}

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace morvel
