#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// Subtitle files beside a video: the video's base name, an optional language
// part of its own, and a subtitle extension: "Show.srt", "Show.zh.srt",
// "Show.en-US.ass" beside "Show.mkv". The player finds those of a local file;
// the library server lists those of the episodes it serves.

// .srt, .ass, .ssa or .vtt, in any case.
bool is_subtitle_file(std::string_view name);

// The language part of a subtitle file's name ("zh" of "Show.zh.srt"; the
// last path segment of an address counts): one to sixteen letters, digits,
// "-" or "_" holding a letter; "" when the name has none.
std::string subtitle_language(std::string_view name);

// The name a subtitle file added by its address shows under: the file's own
// name, for a subtitle the library serves ("…/EPISODE.N.NAME", NAME escaped)
// NAME; else the address's last segment.
std::string subtitle_shown_name(std::string_view address);

// The subtitle files among `names` (the names in a video's folder) that
// belong to `video`, in name order. "Show.S01.srt" belongs to "Show.S01.mkv"
// when that is in the folder too, not to "Show.mkv".
std::vector<std::string> subtitle_files_of(const std::string& video,
                                           const std::vector<std::string>& names);

}  // namespace morvel
