#pragma once
#include <string>

namespace morvel {

// The configuration file's INI access. Sections and keys compare without
// letter case; a missing key (or file) reads as the default, a key present
// with an empty value reads as "", and values read as at most 254 characters.
std::string ini_read(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& fallback);

// Creates the file, the section and the key as needed and replaces an existing
// value; the file is replaced atomically. A file that exists but cannot be
// read is left alone, and so is every file when a name would not read back
// as itself: a line end in either, a "]" in the section, a "=", a leading "[" or
// byte order mark in the key, blanks at either's ends (a value's line ends become
// blanks). False when nothing was written.
bool ini_write(const std::string& file, const std::string& section, const std::string& key,
               const std::string& value);

}  // namespace morvel
