/*
 * Finds and deletes the engine's files for one downloaded video. The media address in a task's
 * list line gives a file name, which is cut to a prefix by counting UTF-8 characters. The download
 * folder is then listed, and the names that start with that prefix are collected. Those files are
 * deleted one by one, and links are never followed.
 */
#include "parts/lists/download_files.h"

#include <filesystem>
#include <system_error>

#include "common/js_escape.h"
#include "common/paths.h"
#include "common/text.h"

namespace morvel {

namespace fs = std::filesystem;

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx and every other byte starts a character, so
// counting those bytes counts characters.
bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::size_t character_count(std::string_view text) {
  std::size_t n = 0;
  for (char byte : text) n += starts_character(byte) ? 1 : 0;
  return n;
}

// The first n characters of a UTF-8 text.
std::string_view first_characters(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // The loop stops at the lead byte of character n+1, so the cut never splits a multi-byte
    // character; when n reaches the character count, the whole text comes back.
    if (starts_character(text[at]) && seen++ == n) break;
  }
  return text.substr(0, at);
}

// Half of n, a half going to the even neighbour (5 -> 2, 7 -> 4).
std::size_t half_to_even(std::size_t n) {
  const std::size_t half = n / 2;
  // Example: 7 gives half 3, which is odd, so 4; 6 gives 3 and stays 3, because only odd inputs
  // are rounded.
  return n % 2 == 1 && half % 2 == 1 ? half + 1 : half;
}

// Whether a name names a file directly inside its folder.
bool plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && !contains(name, "/");
}

}  // namespace

std::string download_prefix(std::string_view file_name) {
  const std::string base = base_part(file_name);
  const std::size_t k = half_to_even(character_count(base));
  // Example: "abcd" has 4 characters, so k is 2 and the whole base is kept; "abcdefg" gives k 4
  // and "abcd".
  if (k < 3) return base;
  return std::string(first_characters(base, k));
}

std::string task_download_prefix(const std::string& task_line) {
  const std::string address = js_unescape(field(split(task_line, "|"), 3));
  // An address without its own "|" separators names no file; otherwise one of its fields,
  // unescaped again, is the file name.
  if (!contains(address, "|")) return {};
  return download_prefix(js_unescape(field(split(address, "|"), 2)));
}

std::vector<std::string> files_with_prefix(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names, matched;
  dir_list(folder, "*.*", names);
  for (const std::string& name : names) {
    // The match is a plain byte prefix, so an empty prefix matches every name; the delete command
    // returns before it gets here with an empty one.
    if (name.starts_with(prefix)) matched.push_back(name);
  }
  return matched;
}

bool delete_files(const std::string& folder, const std::vector<std::string>& names) {
  bool all_gone = true;
  for (const std::string& name : names) {
    // Names holding a slash, "." and ".." are skipped so nothing outside the folder is touched,
    // and skipped names do not count as left.
    if (!plain_name(name)) continue;
    const fs::path path = join_path(folder, name);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(path, ec).type();
    if (type == fs::file_type::not_found) continue;
    // symlink_status does not follow links, so a link is removed rather than its target;
    // directories and other types stay and make the result false.
    if (type == fs::file_type::regular || type == fs::file_type::symlink) fs::remove(path, ec);
    // The check after removal decides, not the result of remove; a status query that fails counts
    // as gone.
    if (fs::exists(fs::symlink_status(path, ec))) all_gone = false;
  }
  return all_gone;
}

}  // namespace morvel
