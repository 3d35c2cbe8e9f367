/*
 * Writes, checks and repairs the program's settings file through ini_write and ini_read.
 * config_first_run fills a new file with its first values, config_set_aside_damaged renames a file
 * that cannot hold settings to the same name plus ".bad", and config_repair writes back any key
 * that reads as missing or out of range.
 */
#include "app/config_file.h"

#include <cerrno>
#include <cstdio>

#include "common/file_trouble.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "common/text_file.h"

namespace morvel {

void config_first_run(const std::string& file, const std::function<std::string()>& make_id) {
  ini_write(file, "main", "Name", "Morvel");
  ini_write(file, "User", "Name", make_id());
  ini_write(file, "Skin", "Num", "0");
  ini_write(file, "Ver", "Name", kVersion);
  static const char* const flags[][2] = {
      {"ts", "3"},     {"quit", "2"}, {"qvodk", "2"}, {"s_size", "2"},
      {"h_w", "14850"}, {"h_h", "9830"}, {"s_h", "2"},   {"s_bo", "2"},
      {"s_jd", "2"},   {"qvodqi", "2"}, {"s_pao", "2"}};
  for (const auto& kv : flags) ini_write(file, "S_q", kv[0], kv[1]);
}

bool config_set_aside_damaged(const std::string& file) {
  const auto bytes = read_file_bytes(file);
  if (!bytes) return false;   // absent, or unreadable: reported where it is read
  bool has_section = false;
  bool blank = true;
  // A file counts as settings when it holds no NUL byte and either has a line like "[name]" or has
  // only blank lines: "[main]\nName=x" stays, while "abc" or text with a NUL byte is renamed.
  for (const std::string& line : text_lines(*bytes)) {
    const std::string_view text = trim(line);
    blank = blank && text.empty();
    has_section = has_section || (text.size() >= 2 && text.front() == '[' &&
                                  text.find(']') != std::string_view::npos);
  }
  if (bytes->find('\0') == std::string::npos && (has_section || blank)) return false;
  // If the rename fails, the file is reported as unwritable and left where it is, so false means
  // nothing was moved.
  if (std::rename(file.c_str(), (file + ".bad").c_str()) != 0) {
    report_file_trouble(file, FileTrouble::Unwritable, errno);
    return false;
  }
  report_file_trouble(file, FileTrouble::Damaged, 0);
  return true;
}

void config_repair(const std::string& file, const std::function<std::string()>& make_id) {
  // Every read falls back to "0", so a missing key is treated the same as a key set to 0.
  const auto read = [&](const char* section, const char* key) {
    return ini_read(file, section, key, "0");
  };
  const std::string id = read("user", "Name");
  const std::string ver = read("ver", "Name");
  const int ts = int_or_zero(read("S_q", "ts"));

  if (id == "0" || id.empty()) ini_write(file, "User", "Name", make_id());
  if (ver != kVersion) ini_write(file, "Ver", "Name", kVersion);
  // Only 1 and 2 are kept as they are; a missing ts reads 0 and, like "5", is written back as 3.
  if (ts != 1 && ts != 2) ini_write(file, "S_q", "ts", "3");

  // In the order the keys have always been repaired; each gets its first-run
  // value when it reads as 0 or as no number.
  static const char* const defaults[][2] = {
      {"quit", "2"}, {"qvodk", "2"}, {"s_size", "2"}, {"h_w", "14850"}, {"h_h", "9830"},
      {"s_h", "2"},  {"s_bo", "2"},  {"s_jd", "2"},   {"qvodqi", "2"},  {"s_pao", "2"}};
  for (const auto& kv : defaults) {
    if (int_or_zero(read("S_q", kv[0])) == 0) ini_write(file, "S_q", kv[0], kv[1]);
  }
}

}  // namespace morvel
