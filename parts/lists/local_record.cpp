/*
 * Reads and writes the lines of the local play list as three "|"-separated fields. Writing always
 * escapes the name's record-breaking characters, but escapes the path only when it must, and marks
 * an escaped path with a leading "%". Reading decodes only such a marked path and keeps the name
 * as stored. A line with more than three fields is rebuilt by finding the field where the path
 * begins.
 */
#include "parts/lists/local_record.h"

#include <string_view>
#include <vector>

#include "common/text.h"

namespace morvel {

namespace {

bool breaks_record(char c) { return c == '|' || c == '\r' || c == '\n'; }

// Callers pass only "%" or a record-breaking character, so the default case stands for LF.
std::string percent(char c) {
  switch (c) {
    case '%': return "%25";
    case '|': return "%7C";
    case '\r': return "%0D";
    default: return "%0A";
  }
}

std::string stored_name(const std::string& name) {
  std::string out;
  for (const char c : name) out += breaks_record(c) ? percent(c) : std::string(1, c);
  return out;
}

std::string stored_path(const std::string& path) {
  // A path that begins with "%" must be escaped even without a breaking character, or reading
  // would decode it. For example, "%a" is stored as "%%25a" and reads back as "%a".
  bool plain = path.empty() || path.front() != '%';
  for (const char c : path) plain = plain && !breaks_record(c);
  if (plain) return path;
  std::string out = "%";
  for (const char c : path) out += (c == '%' || breaks_record(c)) ? percent(c) : std::string(1, c);
  return out;
}

std::string read_path(std::string_view field) {
  if (field.empty() || field.front() != '%') return std::string(field);
  field.remove_prefix(1);
  std::string out;
  // A "%" that does not start one of the four codes is copied as it is. Near the end, substr gives
  // a code shorter than three bytes, which never matches.
  for (std::size_t i = 0; i < field.size(); ++i) {
    const std::string_view code = field.substr(i, 3);
    char c = 0;
    if (code == "%25") c = '%';
    else if (code == "%7C") c = '|';
    else if (code == "%0D") c = '\r';
    else if (code == "%0A") c = '\n';
    if (c) {
      out += c;
      i += 2;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool starts_path(const std::string& field) {
  return (!field.empty() && field.front() == '/') || contains(field, "://");
}

}  // namespace

LocalRecord parse_local_record(const std::string& line) {
  const std::vector<std::string> f = split(line, "|");
  if (f.size() <= 3) return {field(f, 0), read_path(field(f, 1)), field(f, 2)};
  // An older line whose name and path held "|".
  std::size_t path_at = 1;
  // The path is searched for from the second field up to the one before the last, and stays at
  // field 1 when no field looks like a path. For example, "a|b|/x|y|3" gives name "a|b", path
  // "/x|y" and position "3". The path in this branch is not passed through read_path.
  for (std::size_t i = 1; i + 1 < f.size(); ++i) {
    if (starts_path(f[i])) {
      path_at = i;
      break;
    }
  }
  const std::vector<std::string> name(f.begin(), f.begin() + static_cast<long>(path_at));
  const std::vector<std::string> path(f.begin() + static_cast<long>(path_at), f.end() - 1);
  return {join(name, "|"), join(path, "|"), f.back()};
}

std::string local_record_line(const std::string& name, const std::string& path, int position) {
  return stored_name(name) + "|" + stored_path(path) + "|" + std::to_string(position);
}

}  // namespace morvel
