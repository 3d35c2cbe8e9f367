#include "common/ini_file.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "common/file_trouble.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/utf.h"

namespace morvel {

namespace {

constexpr std::size_t kMaxValueChars = 254;

// "[name]" lines; nullopt for any other line.
std::optional<std::string_view> section_name(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> key_line(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  KeyLine kl{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
  if (kl.value.size() >= 2 && (kl.value.front() == '"' || kl.value.front() == '\'') &&
      kl.value.back() == kl.value.front()) {
    kl.value = kl.value.substr(1, kl.value.size() - 2);
  }
  return kl;
}

std::string cut_chars(std::string_view text, std::size_t max) {
  std::vector<char32_t> cps = decode_utf8(text);
  if (cps.size() <= max) return std::string(text);
  cps.resize(max);
  return encode_utf8(cps);
}

// Where a key lives: the section's line range and the key's line, if any.
struct Place {
  std::optional<std::size_t> section_line;
  std::size_t section_end = 0;  // one past the section's last line
  std::optional<std::size_t> key_line;
};

Place locate(const std::vector<std::string>& lines, const std::string& section,
             const std::string& key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = section_name(lines[i])) {
      if (place.section_line) break;
      if (same_ignoring_case(*name, section)) place.section_line = i;
      continue;
    }
    if (!place.section_line) continue;
    place.section_end = i + 1;
    if (!place.key_line) {
      if (auto kl = key_line(lines[i]); kl && same_ignoring_case(kl->key, key)) place.key_line = i;
    }
  }
  if (place.section_line && place.section_end == 0) place.section_end = *place.section_line + 1;
  return place;
}

// Names that read back as themselves. A line end would add lines of their
// own, a "]" in a section or a key with "=", a leading "[" or byte order
// mark or blanks at its ends would read as another section or key and change
// what that one holds.
bool storable_names(std::string_view section, std::string_view key) {
  if (section.find_first_of("\r\n]") != std::string_view::npos || trim(section) != section) {
    return false;
  }
  return key.find_first_of("\r\n=") == std::string_view::npos && trim(key) == key &&
         !key.starts_with('[') && !key.starts_with("\xEF\xBB\xBF");
}

}  // namespace

std::string ini_read(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& fallback) {
  std::string value = fallback;
  if (auto text = read_text_file(file)) {
    const std::vector<std::string> lines = text_lines(*text);
    const Place place = locate(lines, section, key);
    if (place.key_line) value = std::string(key_line(lines[*place.key_line])->value);
  } else if (file_exists(file)) {
    report_file_trouble(file, FileTrouble::Unreadable, errno);
  }
  return cut_chars(value, kMaxValueChars);
}

bool ini_write(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value) {
  if (!storable_names(section, key)) return false;
  // Lines are kept as stored: only the line written changes.
  std::vector<std::string> stored;
  if (file_exists(file)) {
    auto read = read_stored_lines(file);
    if (!read) {
      report_file_trouble(file, FileTrouble::Unreadable, errno);
      return false;
    }
    stored = std::move(*read);
  }
  std::vector<std::string> lines;
  for (const std::string& line : stored) lines.push_back(decode_line(line));
  // A line break inside a value would split the file's lines.
  const std::string clean = replace_all(replace_all(value, "\r", " "), "\n", " ");
  const Place place = locate(lines, section, key);
  if (place.key_line) {
    const std::string_view old = lines[*place.key_line];
    const std::string_view old_key = trim(old.substr(0, old.find('=')));
    stored[*place.key_line] = std::string(old_key) + "=" + clean;
  } else if (place.section_line) {
    std::size_t at = place.section_end;
    while (at > *place.section_line + 1 && trim(lines[at - 1]).empty()) --at;
    stored.insert(stored.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + clean);
  } else {
    stored.push_back("[" + section + "]");
    stored.push_back(key + "=" + clean);
  }
  std::string out;
  for (const std::string& line : stored) out += line + "\r\n";
  if (write_text_file(file, out)) return true;
  report_file_trouble(file, FileTrouble::Unwritable, errno);
  return false;
}

}  // namespace morvel
