/*
 * Reads and writes the engine's download folder, which is kept in an INI file and an XML file in
 * the engine folder. Reading prefers the INI value, then the XML marker's quoted folder, then
 * media_fallback_folder. Writing rewrites the XML marker in place when it names a folder, then
 * writes the INI key.
 */
#include "engine/save_path.h"

#include "app/app_folder.h"
#include "app/ini_file.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"

namespace morvel {

namespace {

constexpr const char* kCfgFile = "QvodCfg.ini";
constexpr const char* kXmlFile = "QvodPlayer.xml";
constexpr const char* kSection = "NBQVODTERMINAL";
constexpr const char* kKey = "defaultsavepath";
constexpr const char* kMarker = "Defaultsavepath=";
constexpr const char* kQuotedMarker = "Defaultsavepath=\"";

bool known(const std::string& dir) { return is_absolute_path(dir); }

// The folder between the marker's quotes on the first line naming it.
std::string named_folder(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // The first line holding the marker decides, even when the quoted form is not on that line.
    if (contains(line, kMarker)) return mid_between(line, kQuotedMarker, "\"", 2);
  }
  return {};
}

}  // namespace

std::string save_path_get(const std::string& dir) {
  const std::string cfg = join_path(dir, kCfgFile);
  if (known(dir) && file_exists(cfg)) {
    const std::string value = ini_read(cfg, kSection, kKey, "0");
    // A "0" value, which is the default when the key is absent, or an empty value falls through to
    // the XML file.
    if (value != "0" && !value.empty()) return value;
  }
  return save_path_xml(dir);
}

std::string save_path_xml(const std::string& dir) {
  const std::string xml = join_path(dir, kXmlFile);
  if (!known(dir) || !file_exists(xml)) return media_fallback_folder();
  const auto text = read_text_file(xml);
  if (!text || !contains(*text, kMarker)) return media_fallback_folder();
  return named_folder(text_lines(*text));
}

void save_path_set(const std::string& dir, const std::string& folder) {
  if (!known(dir) || folder.empty()) return;
  const std::string xml = join_path(dir, kXmlFile);
  if (file_exists(xml)) {
    if (const auto text = read_text_file(xml); text && contains(*text, kMarker)) {
      const std::vector<std::string> lines = text_lines(*text);
      const std::string old = named_folder(lines);
      // When no old folder is found, the XML file is left untouched.
      if (!old.empty()) {
        std::string whole;
        // Lines are joined again with CR LF, so a file with LF endings comes back with CR LF
        // endings.
        for (const std::string& line : lines) whole += line + "\r\n";
        // Every occurrence of the quoted old value is replaced, so Defaultsavepath="D:\a" becomes
        // Defaultsavepath="E:\b".
        whole = replace_all(whole, kQuotedMarker + old + "\"", kQuotedMarker + folder + "\"");
        write_text_file(xml, whole + "\r\n");
      }
    }
  }
  // The INI key is written whether or not the XML file was rewritten.
  ini_write(join_path(dir, kCfgFile), kSection, kKey, folder);
}

}  // namespace morvel
