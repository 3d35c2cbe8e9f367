#pragma once
#include <string>
#include <string_view>

namespace morvel {

// What a video's path says about it, read as people and release groups name
// files: "The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv",
// "Show/Season 2/02x03 - Name.avi", "仙剑/第二季/第十二集.mp4",
// "[Group] Show - 05 [1080p].mkv", "Movie.2010.1080p.BluRay.mkv". Release
// noise (resolution, source, codec, audio, group tags, CRC hashes, site
// prefixes) never reaches a name.
struct ReadName {
  std::string series;        // clean series name; "" when neither the name nor a folder gives one
  int year = 0;              // 0: none read
  int season = -1;           // -1: none read; 0: specials
  int episode = -1;          // -1: none read (daily shows: month * 100 + day)
  int last_episode = -1;     // the range's end ("S01E01-E03": 3); = episode for one
  int part = 0;              // "Part 2", "CD2", "pt2"; 0: none
  bool daily = false;        // a dated episode: season is the year
  bool special = false;      // season 0, "Specials" folder, "SP"/"OVA"/"特别篇"
  bool extra = false;        // sample, trailer, featurette, "Extras"/"花絮" folder: no episode
  bool sample = false;       // a release's sample clip: never listed
  std::string episode_name;  // the episode's own name ("Pilot"), "" when none
  std::string title;         // the clean name a title shows: "The Expanse", "Movie (2010)"

  bool has_number() const { return episode >= 0; }
  // Read as an episode of a series: a season or episode number, a date, or a special.
  bool is_episode() const { return episode >= 0 || season >= 0 || daily; }
};

// Reads a video's path under its library folder ("Show/Season 1/01.mkv"; any
// "/"-separated path: the folders count, the file's extension is left out).
// The path is text to show (UTF-8).
ReadName read_name(std::string_view path);

// How one folder name reads: a season folder ("Season 2", "S02", "第二季",
// "Specials": 0), else -1.
int season_folder(std::string_view name);
// A folder of extras, samples or trailers ("Extras", "Sample", "花絮").
bool extras_folder(std::string_view name);

// The clean name of a folder or file name without its extension: the series
// or film as `read_name` gives it (a release name without its noise; a film
// with its year as "Name (Year)"); the name itself when nothing is left.
std::string clean_title(std::string_view name);

// The series a folder of one is named for, without its year or release
// noise ("Foo (2019)" and "Foo.S01.720p" give "Foo").
std::string folder_series(std::string_view name);

// What tells an episode apart among its title's: its number ("第2集",
// "第1-2集", a date), then its own name; the clean name without the series
// when no number was read; `fallback` when nothing is left.
std::string episode_label(const ReadName& read, std::string_view fallback);

// The text that two names of one series share ("the expanse" for "The
// Expanse" and "the.expanse"): ASCII letters in lower case, words joined by
// one space, other characters kept.
std::string series_key_text(std::string_view name);

// A number written in Chinese numerals ("十二" 12, "二十三" 23, "一百零五"
// 105) or Arabic digits; -1 for anything else.
int chinese_number(std::string_view text);

}  // namespace morvel
