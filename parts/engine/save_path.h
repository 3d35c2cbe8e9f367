#pragma once
#include <string>

namespace morvel {

// The engine's download folder as the engine's own two files hold it, in the
// engine's folder: "QvodCfg.ini" (section "NBQVODTERMINAL", key
// "defaultsavepath") and "QvodPlayer.xml" (Defaultsavepath="..."). Nothing
// else in them is read or written. Only absolute paths name folders here: an
// engine folder that is none has no files, and a stored download folder that
// is none (empty, "0", a Windows drive path) gives way to the next source and
// finally to the fallback folder (~/Media/).

// The current download folder: the INI's value, else the XML's.
std::string save_path_get(const std::string& engine_folder);
// The XML's folder, or the fallback.
std::string save_path_xml(const std::string& engine_folder);
// Stores a new download folder in both files; nothing happens unless both
// are given. The XML is changed only where it already names a folder (each
// rewrite ends it with one more empty line, which the engine ignores), and
// never to a folder whose name would break its quoting. The INI is
// created when missing. True when the INI holds the new folder.
bool save_path_set(const std::string& engine_folder, const std::string& folder);

}  // namespace morvel
