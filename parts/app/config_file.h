#pragma once
#include <functional>
#include <string>

namespace morvel {

// The name of the configuration file in the application folder.
inline constexpr const char* kConfigFileName = "config.dll";
// The program's own version stamp.
inline constexpr const char* kVersion = "1.0";

// Writes the fifteen first-run keys, in their order, into a new file.
void config_first_run(const std::string& file, const std::function<std::string()>& make_id);

// A configuration file whose content is no settings (control bytes other
// than tabs and line ends, even after a valid section; or no "[section]"
// line in a file that is not blank: binary garbage, another program's file) is renamed to "<file>.bad", kept for the user, and told
// once: true, the caller then writes the first-run keys into a new file. A
// file with a stray line among its sections stays as it is.
bool config_set_aside_damaged(const std::string& file);

// Brings every key to a usable value: an identifier that is "0" or empty is
// made again, the version stamp forced, and flags or sizes that read as no
// number (or 0) get their first-run values. Nothing else is touched.
void config_repair(const std::string& file, const std::function<std::string()>& make_id);

}  // namespace morvel
