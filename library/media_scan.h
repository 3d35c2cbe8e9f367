#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morvel {

struct ScannedEpisode {
  std::string path;  // as found (raw bytes of the file system)
  std::string name;  // the file's name without its extension, as text to show
  std::int64_t size = 0;
  std::int64_t mtime = 0;  // seconds
  // Its identity: its path under its library folder as configured
  // ("/home/u/Videos/Show/Season 1/E1.mp4"), whatever that folder resolves to.
  std::string key;
  // What tells it apart among its title's episodes ("第2集 Pilot"), and the
  // heading it is listed under (see season_group).
  std::string label;
  int season = -1;
};

// A title: one sub-folder of a library folder (its videos, sub-folders
// included); or the videos of one series lying loose in a library folder or
// in release-named folders there ("Show.S01.720p.BluRay-GROUP/"), which join
// the title of a sub-folder named for the series when there is one; or one
// other video lying loose (a film). Samples are left out.
struct ScannedTitle {
  // Its identity: its path under its library folder as configured; for the
  // loose videos of a series, the library folder, "//" and the series'
  // name as `series_key_text` writes it, whatever files are there.
  std::string key;
  std::string name;  // the clean name: "The Expanse", "Movie (2010)"
  std::int64_t newest = 0;  // newest modification time of its videos (of the folder when none)
  std::vector<ScannedEpisode> episodes;  // in episode order
  std::string path;  // the folder's or the loose file's path; the key for a series' loose videos
  std::string root;  // the library folder it lies in, as configured
};

// What one reading of the library folders found. A library folder that is
// absent (an unmounted disk, a share not yet mounted, a folder moved away)
// is offline: its titles are not found, but they did not go.
struct LibraryScan {
  std::vector<ScannedTitle> titles;
  std::vector<std::string> offline;  // library folders, as configured, that are absent
  bool has_video() const;
};

// Library folders in their resolved form (symbolic links followed); missing
// ones are left out.
std::vector<std::string> resolve_folders(const std::vector<std::string>& folders);

// True when a resolved path lies inside one of the resolved folders.
bool inside_folders(const std::string& resolved_path, const std::vector<std::string>& resolved);

// Reads the library folders. Hidden names (".x") are skipped; a symbolic link
// is followed only when its target stays inside the library folders, and a
// link to a title folder (or file) the library holds anyway is no title of
// its own: one title per real folder.
LibraryScan scan_library(const std::vector<std::string>& folders);

}  // namespace morvel
