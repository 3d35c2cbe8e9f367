#pragma once
#include <string>

namespace morvel {

// The engine's download folder, kept in two files of the engine's folder
// `dir` (given with its trailing "/"): key "defaultsavepath" of section
// "NBQVODTERMINAL" in "QvodCfg.ini", and the "Defaultsavepath=" value in
// "QvodPlayer.xml". An engine folder that is no absolute path is unknown:
// nothing is read from or written to the current folder in its place.

// The current download folder: QvodCfg.ini's value when it names one, else
// save_path_xml.
std::string save_path_get(const std::string& dir);

// The folder named in QvodPlayer.xml, or the fallback folder.
std::string save_path_xml(const std::string& dir);

// Stores a new download folder in both files. The XML file is rewritten only
// when it names a folder; QvodCfg.ini is written (created) in any case.
void save_path_set(const std::string& dir, const std::string& folder);

}  // namespace morvel
