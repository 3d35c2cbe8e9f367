#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// The prefix shared by the engine's files of one downloaded video: the file
// name without its extension, cut to half its length (in characters, a half
// rounded to the even number) when that half is at least 3 characters long.
// "" when the name has no extension.
std::string download_prefix(std::string_view file_name);

// The prefix of a network task's downloaded files, from its list line; ""
// when its media address names no file.
std::string task_download_prefix(const std::string& task_line);

// The plain files of a folder whose names begin with the prefix (letter case
// included), in listing order.
std::vector<std::string> files_with_prefix(const std::string& folder, const std::string& prefix);

// Deletes the named files of a folder. A name is only ever taken inside the
// folder and only a file (or a link, never its target) is removed. True when
// none of them is left.
bool delete_files(const std::string& folder, const std::vector<std::string>& names);

}  // namespace morvel
