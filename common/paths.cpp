#include "common/paths.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "common/text.h"

namespace morvel {

namespace fs = std::filesystem;

std::string file_part(std::string_view path) {
  if (contains(path, "://")) return {};
  const std::size_t at = path.rfind('/');
  if (at == std::string_view::npos) return {};
  return std::string(path.substr(at + 1));
}

std::string base_part(std::string_view name) {
  // The last dot decides: "a.b.mkv" gives "a.b", and a name without a dot gives "" rather than the
  // name itself.
  const std::size_t at = name.rfind('.');
  if (at == std::string_view::npos) return {};
  return std::string(name.substr(0, at));
}

std::string join_path(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  // The folder is known not to be empty here, so back() is valid; the leading slashes of the name
  // are dropped below, so join_path("/a/", "/b") gives "/a/b".
  if (out.back() != '/') out += '/';
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  out += name;
  return out;
}

std::string with_trailing_slash(std::string_view folder) {
  std::string out(folder);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

bool is_absolute_path(std::string_view path) { return !path.empty() && path.front() == '/'; }

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]);
    // Only the text is lowered, so every prefix passed in must already be lower case.
    if (std::tolower(a) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string path_of_file_uri(std::string_view text) {
  constexpr std::string_view kScheme = "file://";
  if (!starts_with_ignoring_case(text, kScheme)) return std::string(text);
  std::string_view rest = text.substr(kScheme.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::string(text);
  const std::string_view host = rest.substr(0, slash);
  // Together with the size check below, only an empty host or "localhost" in any case passes;
  // "localhost.example" starts right but is longer than nine bytes.
  if (!host.empty() && !starts_with_ignoring_case(host, "localhost")) return std::string(text);
  if (host.size() > 9) return std::string(text);
  rest.remove_prefix(slash);
  // A query or fragment means the address is more than a plain path, so it is left as it is.
  if (rest.find_first_of("?#") != std::string_view::npos) return std::string(text);
  // (Its own "/" are plain: only an escaped one is refused.)
  return unescaped_name(rest).value_or(std::string(text));
}

namespace {

// Bytes other than letters, digits and those of `plain` as %XX.
std::string escaped(std::string_view text, std::string_view plain) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The byte is widened to unsigned before isalnum, and bytes of 0x80 and above, such as UTF-8
    // sequences, are escaped.
    if (std::isalnum(byte) || plain.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      // The high nibble comes first, then the low one: a space (0x20) becomes "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

std::string file_uri_of_path(std::string_view path) {
  if (!is_absolute_path(path)) return std::string(path);
  return "file://" + escaped(path, "-._~/");
}

std::string escaped_name(std::string_view name) { return escaped(name, "-._~"); }

std::optional<std::string> unescaped_name(std::string_view text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    // A "%" needs two more characters: a "%4" at the end gives hi = -1, and the whole name is
    // refused.
    const int hi = i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    const int lo = hi >= 0 ? hex_value(text[i + 2]) : -1;
    // A NUL byte or a "/" cannot be part of a name.
    if (lo < 0 || (hi == 0 && lo == 0) || (hi == 2 && lo == 0xf)) return std::nullopt;
    // "%41" gives 4 * 16 + 1 = 65, which is "A".
    name += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return name;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  // The empty path is refused before the file system is asked; a missing path gives false through
  // ec.
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool folder_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool dir_list(const std::string& folder, const std::string& pattern,
              std::vector<std::string>& names) {
  // "*.*" is taken as every file, so names without a dot match too, which fnmatch alone would not
  // allow.
  const bool all = pattern == "*.*" || pattern == "*";
  std::vector<std::string> found;
  std::error_code ec;
  // A folder that cannot be opened sets ec, so the loop never runs; an error in mid-listing stops
  // it and keeps what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (all || fnmatch(pattern.c_str(), name.c_str(), 0) == 0) found.push_back(name);
  }
  if (found.empty()) return false;
  // The sort is by byte value, so upper-case names come before lower-case ones.
  std::sort(found.begin(), found.end());
  names = std::move(found);
  return true;
}

}  // namespace morvel
