#include "adapters/webkit/webkit_link_text.h"

#include "common/utf.h"

namespace morvel {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of a %XX escape at text[i], or -1.
int escaped_byte(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size() || text[i] != '%') return -1;
  const int high = hex_value(text[i + 1]);
  const int low = hex_value(text[i + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The ASCII characters WebKit escapes after the host.
bool escaped_by_webkit(int byte) {
  switch (byte) {
    case ' ': case '"': case '<': case '>': case '`': case '{': case '}':
      return true;
    default:
      return false;
  }
}

// Length of the UTF-8 sequence a lead byte starts; 0 for no lead byte.
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// A run of escapes of bytes above 127: whole UTF-8 characters become
// characters again, any other byte keeps its escape.
void append_high_run(std::string& out, std::string_view text, std::size_t start,
                     const std::string& bytes) {
  for (std::size_t k = 0; k < bytes.size();) {
    const std::size_t len = sequence_length(static_cast<unsigned char>(bytes[k]));
    const bool whole = len > 0 && k + len <= bytes.size() &&
                       is_valid_utf8(std::string_view(bytes).substr(k, len));
    if (whole) {
      out.append(bytes, k, len);
      k += len;
    } else {
      out.append(text.substr(start + 3 * k, 3));
      ++k;
    }
  }
}

}  // namespace

std::string webkit_link_text(std::string_view address) {
  std::string out;
  out.reserve(address.size());
  for (std::size_t i = 0; i < address.size();) {
    const int byte = escaped_byte(address, i);
    if (byte < 0) {
      out += address[i++];
    } else if (byte >= 0x80) {
      const std::size_t start = i;
      std::string bytes;
      for (int b = byte; b >= 0x80; b = escaped_byte(address, i)) {
        bytes += static_cast<char>(b);
        i += 3;
      }
      append_high_run(out, address, start, bytes);
    } else if (escaped_by_webkit(byte)) {
      out += static_cast<char>(byte);
      i += 3;
    } else {
      out.append(address.substr(i, 3));
      i += 3;
    }
  }
  return out;
}

}  // namespace morvel
