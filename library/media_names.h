#pragma once
#include <string>
#include <string_view>

namespace morvel {

// A file name from the file system as text to show: UTF-8 kept, else read as
// GB18030 (names written by Chinese Windows systems), else each byte that
// starts no valid sequence shown as the character of the same code. Never
// empty for a non-empty name, so no file is dropped for its name.
std::string display_name(std::string_view raw_name);

// The name without its last extension ("第1集.mp4" -> "第1集"); a name that
// is only an extension (".mp4") stays whole.
std::string without_extension(std::string_view name);

// The extension in lower case without its dot ("MP4" from "a.MP4"), or "".
std::string extension_of(std::string_view name);

// The content type of a video file's extension, or "" when it is no video
// the library serves.
std::string video_content_type(std::string_view extension);

}  // namespace morvel
