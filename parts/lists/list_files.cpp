#include "parts/lists/list_files.h"

#include <cerrno>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/file_trouble.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "parts/lists/local_record.h"

namespace morvel {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr std::size_t kKeptOnAdd = kListRecordsKept - 1;

// The lines of a list file as they are stored: a line this program does not
// change is written back byte for byte, whatever its encoding (text is
// decoded only to be shown). An absent file is an empty list, an unreadable
// one is nullopt.
// With max_lines, only that many lines from the start are read (an add keeps
// no more: a huge file costs no more than a small one).
std::optional<std::vector<std::string>> read_list(
    const std::string& path, std::size_t max_lines = static_cast<std::size_t>(-1)) {
  if (!file_exists(path)) return std::vector<std::string>{};
  std::vector<std::string> lines;
  const bool read = max_lines > 0 && read_stored_lines_while(path, [&](std::string&& line) {
    lines.push_back(std::move(line));
    return lines.size() < max_lines;
  });
  if (!read && max_lines > 0) {
    report_file_trouble(path, FileTrouble::Unreadable, errno);
    return std::nullopt;
  }
  return lines;
}

bool write_list(const std::string& path, const std::string& body) {
  if (write_text_file(path, body + kCrLf)) return true;
  report_file_trouble(path, FileTrouble::Unwritable, errno);
  return false;
}

// A task field holding "|" or a line end would split its record: such a
// record is not stored (the panes escape both before they record a task).
bool storable(std::initializer_list<const std::string*> fields) {
  for (const std::string* f : fields) {
    if (f->find_first_of("|\r\n") != std::string::npos) return false;
  }
  return true;
}

// No path or address is longer (a path has at most 4096 bytes): a longer
// field is no item, and one such record would make every later list
// operation and page carry it.
constexpr std::size_t kMaxFieldBytes = 8192;

bool within_bound(std::initializer_list<const std::string*> fields) {
  for (const std::string* f : fields) {
    if (f->size() > kMaxFieldBytes) return false;
  }
  return true;
}

bool same_task(const std::string& line, const std::string& id) {
  const auto key = parse_int(field(split(line, "|"), 0));
  return key && std::to_string(*key) == id;
}

bool same_path(const std::string& line, const std::string& path) {
  return parse_local_record(line).path == path;
}

// A matching record with its new position: the task's first six fields, or
// the local item's name and path; nullopt for any other line.
std::optional<std::string> moved_task(const std::string& line, const std::string& id,
                                      int position) {
  auto fields = split(line, "|");
  if (!same_task(line, id) || fields.size() < 6) return std::nullopt;
  fields.resize(6);
  fields.push_back(std::to_string(position));
  return join(fields, "|");
}

std::optional<std::string> moved_item(const std::string& line, const std::string& path,
                                      int position) {
  const LocalRecord record = parse_local_record(line);
  if (record.path != path) return std::nullopt;
  return local_record_line(record.name, record.path, position);
}

}  // namespace

ListFiles::ListFiles(std::string app_folder, ListPages& pages)
    : folder_(std::move(app_folder)), pages_(pages) {}

std::string ListFiles::path_of(const std::string& list) const { return join_path(folder_, list); }

bool ListFiles::net_add(int id, const std::string& title, const std::string& name,
                        const std::string& address, int source, int episode, int position) {
  if (!storable({&title, &name, &address}) || !within_bound({&title, &name, &address})) {
    return false;
  }
  const std::string record = join({std::to_string(id), title, name, address,
                                   std::to_string(source), std::to_string(episode),
                                   std::to_string(position)},
                                  "|");
  return add_record(kNetList, record, same_task, std::to_string(id));
}

bool ListFiles::local_add(const std::string& name, const std::string& path, int position) {
  if (!within_bound({&name, &path})) return false;
  return add_record(kLocalList, local_record_line(name, path, position), same_path, path);
}

bool ListFiles::add_record(const std::string& list, const std::string& record,
                           bool (*same_key)(const std::string&, const std::string&),
                           const std::string& key) {
  const auto lines = read_list(path_of(list), kKeptOnAdd);
  if (!lines) return false;
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < lines->size() && i < kKeptOnAdd; ++i) {
    const std::string& line = (*lines)[i];
    if (!contains(line, "|") || same_key(line, key)) continue;
    kept.push_back(line);
  }
  if (!write_list(path_of(list), record + kCrLf + join(kept, kCrLf))) return false;
  pages_.list_page(list);
  return true;
}

bool ListFiles::net_pos(int id, int position) {
  return set_position(kNetList, moved_task, std::to_string(id), position);
}

bool ListFiles::local_pos(const std::string& path, int position) {
  return set_position(kLocalList, moved_item, path, position);
}

bool ListFiles::set_position(const std::string& list, Moved moved, const std::string& key,
                             int position) {
  const std::string path = path_of(list);
  if (!file_exists(path)) return false;
  // The list is kept as long as its page shows it, as an add keeps it: a
  // position stored to a huge file (written by something else) costs what a
  // small one does, on the window's thread.
  const auto lines = read_list(path, kListRecordsKept);
  if (!lines) return false;
  std::vector<std::string> records;
  for (const std::string& line : *lines) {
    if (!contains(line, "|")) continue;
    records.push_back(moved(line, key, position).value_or(line));
  }
  return write_list(path, join(records, kCrLf));
}

bool ListFiles::list_del(const std::string& list, int line) {
  const std::string path = path_of(list);
  if (!file_exists(path)) return false;
  // Rows are deleted from the page, which shows the list as long as it is kept.
  const auto lines = read_list(path, kListRecordsKept);
  if (!lines) return false;
  std::string body;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    if (static_cast<long long>(i) + 1 != line) body += (*lines)[i] + kCrLf;
  }
  // Up to two trailing line ends go; the writer adds the final one back.
  for (int k = 0; k < 2 && body.ends_with(kCrLf); ++k) body.resize(body.size() - 2);
  if (!write_list(path, body)) return false;
  pages_.list_page(list);
  return true;
}

bool ListFiles::list_clear(const std::string& list) {
  if (!write_list(path_of(list), "")) return false;
  pages_.list_page(list);
  return true;
}

bool ListFiles::ensure_list(const std::string& list) {
  if (file_exists(path_of(list))) return true;
  return write_list(path_of(list), "");
}

std::optional<std::vector<std::string>> ListFiles::list_lines(const std::string& list) const {
  return read_list(path_of(list), kListRecordsKept);
}

std::string ListFiles::list_line(const std::string& list, int line) const {
  if (line < 1) return {};
  // Only the lines up to the one asked for are read.
  std::string found;
  int number = 0;
  const std::string path = path_of(list);
  if (!file_exists(path)) return {};
  const bool read = read_stored_lines_while(path, [&](std::string&& text) {
    if (++number < line) return true;
    found = std::move(text);
    return false;
  });
  if (!read) report_file_trouble(path, FileTrouble::Unreadable, errno);
  return found;
}

}  // namespace morvel
