/*
 * Reads and writes the engine's download folder in the INI and XML files kept in the engine
 * folder. Reading tries the INI key first, then the XML line, then the fallback media folder, and
 * takes a stored value only when it is an absolute path. Writing rewrites the XML in place only
 * when it already names a folder, then writes the INI, and the INI write alone decides the result.
 */
#include "parts/engine/save_path.h"

#include <optional>
#include <vector>

#include "common/app_folder.h"
#include "common/ini_file.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"

namespace morvel {

namespace {

constexpr const char* kIniName = "QvodCfg.ini";
constexpr const char* kXmlName = "QvodPlayer.xml";
constexpr const char* kIniSection = "NBQVODTERMINAL";
constexpr const char* kIniKey = "defaultsavepath";
constexpr const char* kXmlKey = "Defaultsavepath=";
constexpr const char* kXmlValueStart = "Defaultsavepath=\"";
constexpr const char* kCrLf = "\r\n";

// One of the engine's files; "" without an absolute engine folder, so nothing
// is ever looked up relative to the working folder.
std::string engine_file(const std::string& engine_folder, const char* name) {
  // save_path_set checks for this empty result before it writes anything.
  return is_absolute_path(engine_folder) ? join_path(engine_folder, name) : std::string();
}

// The folder named on the XML's first line that carries the key; nullopt when
// no line does.
std::optional<std::string> xml_folder(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // The first line holding the key wins, even when the folder it yields is empty or relative;
    // the callers then reject such a value.
    if (contains(line, kXmlKey)) return mid_between(line, kXmlValueStart, "\"", 2);
  }
  return std::nullopt;
}

std::string quoted_value(const std::string& folder) { return kXmlValueStart + folder + "\""; }

void rewrite_xml(const std::string& path, const std::string& folder) {
  // The value sits between double quotes on one line.
  if (folder.find_first_of("\"\r\n") != std::string::npos) return;
  const auto text = read_text_file(path);
  if (!text) return;
  const std::vector<std::string> lines = text_lines(*text);
  const std::string old = xml_folder(lines).value_or("");
  // Without an existing value there is nothing to replace, so an XML lacking the key is left as it
  // is.
  if (old.empty()) return;
  std::string whole;
  // Each line is rejoined with CRLF and the write adds one more, which is the extra empty line
  // each rewrite leaves at the end.
  for (const std::string& line : lines) whole += line + kCrLf;
  // Every occurrence of the old quoted value in the file is replaced, not only the one on the line
  // that was read.
  write_text_file(path, replace_all(whole, quoted_value(old), quoted_value(folder)) + kCrLf);
}

}  // namespace

std::string save_path_get(const std::string& engine_folder) {
  const std::string ini = engine_file(engine_folder, kIniName);
  if (file_exists(ini)) {
    // The default "0" is not absolute, so a missing key falls through to the XML in the same way a
    // relative value does.
    const std::string value = ini_read(ini, kIniSection, kIniKey, "0");
    if (is_absolute_path(value)) return value;
  }
  return save_path_xml(engine_folder);
}

std::string save_path_xml(const std::string& engine_folder) {
  const std::string xml = engine_file(engine_folder, kXmlName);
  // A missing or unreadable XML, or a folder in it that is not absolute, all end at the same
  // fallback folder.
  if (!file_exists(xml)) return media_fallback_folder();
  const auto text = read_text_file(xml);
  if (!text) return media_fallback_folder();
  const std::string folder = xml_folder(text_lines(*text)).value_or("");
  return is_absolute_path(folder) ? folder : media_fallback_folder();
}

bool save_path_set(const std::string& engine_folder, const std::string& folder) {
  if (folder.empty()) return false;
  const std::string xml = engine_file(engine_folder, kXmlName);
  if (xml.empty()) return false;
  // A missing XML is skipped, but the INI is still written and created, so the INI alone then
  // holds the folder.
  if (file_exists(xml)) rewrite_xml(xml, folder);
  return ini_write(engine_file(engine_folder, kIniName), kIniSection, kIniKey, folder);
}

}  // namespace morvel
