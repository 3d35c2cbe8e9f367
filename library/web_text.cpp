/*
 * Escapes text for script literals and app links, and decodes form-encoded queries into a key map.
 * js_string hex-escapes risky bytes one at a time; link_title switches between escaped ASCII runs
 * and raw runs of bytes from 0x80 up. query_fields splits on "&", decodes both sides with
 * form_decode and keeps the first value of each key, which field_or reads.
 */
#include "library/web_text.h"

#include "common/js_escape.h"
#include "common/text.h"

namespace morvel {

std::string js_string(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Quotes, backslashes and anything that could close the script element
    // ("</script>", "<!--") leave as \xNN; UTF-8 bytes of other text stay.
    if (c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '&' || u < 0x20) {
      // For example '<' is 0x3c: the high nibble 3 and low nibble 12 give "\x3c".
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string link_title(std::string_view title) {
  std::string out;
  std::size_t plain = 0;  // start of the run of characters beyond ASCII
  auto flush_ascii = [&](std::size_t end) {
    out += replace_all(js_escape(title.substr(plain, end - plain)), "-", "%2D");
  };
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (static_cast<unsigned char>(title[i]) < 0x80) continue;
    flush_ascii(i);
    std::size_t j = i;
    while (j < title.size() && static_cast<unsigned char>(title[j]) >= 0x80) ++j;
    out.append(title.substr(i, j - i));
    plain = j;
    // Setting i to j - 1 lets the loop's ++i land on j, the first ASCII byte after the run; plain
    // marks where the next escaped run begins.
    i = j - 1;
  }
  flush_ascii(title.size());
  return out;
}

std::string form_decode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
               hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::map<std::string, std::string> query_fields(std::string_view query) {
  std::map<std::string, std::string> fields;
  for (const std::string& pair : split(query, "&")) {
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string key = form_decode(pair.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : form_decode(pair.substr(eq + 1));
    // emplace leaves an existing key alone, so "a=1&a=2" gives a = "1".
    fields.emplace(key, value);
  }
  return fields;
}

std::string field_or(const std::map<std::string, std::string>& fields, const std::string& key) {
  const auto it = fields.find(key);
  return it == fields.end() ? std::string() : it->second;
}

}  // namespace morvel
