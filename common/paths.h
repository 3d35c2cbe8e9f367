#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// The name after a path's last "/"; "" for a link ("://") or a text without "/".
std::string file_part(std::string_view path);
// The text before the last "."; "" when there is none.
std::string base_part(std::string_view name);
// folder + "/" + name, without doubling the separator.
std::string join_path(std::string_view folder, std::string_view name);
// The folder with exactly one trailing "/".
std::string with_trailing_slash(std::string_view folder);
bool is_absolute_path(std::string_view path);
// The local path a "file://" address names (host empty or "localhost",
// %XX escapes decoded), as desktops hand files over; any other text, and a
// file address of another host or with a broken escape, comes back as it is.
std::string path_of_file_uri(std::string_view text);
// The file:// address of an absolute local path (bytes other than letters,
// digits, "-._~/" as %XX); any other text comes back as it is.
std::string file_uri_of_path(std::string_view path);
// A name as one segment of an address: bytes other than letters, digits and
// "-._~" as %XX.
std::string escaped_name(std::string_view name);
// The bytes of an escaped name (%XX decoded); nullopt when an escape is
// broken or stands for a byte no name holds (NUL, "/").
std::optional<std::string> unescaped_name(std::string_view text);

bool file_exists(const std::string& path);     // a regular file
bool folder_exists(const std::string& path);
// Names of the plain files in a folder matching a shell pattern ("*.*" and "*"
// match every file), sorted by name. False, leaving names untouched, when none.
bool dir_list(const std::string& folder, const std::string& pattern,
              std::vector<std::string>& names);

}  // namespace morvel
