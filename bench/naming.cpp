// Measures the naming of a downloads folder: 10,000 paths of release-named
// loose files, season packs, season folders and Chinese series read into
// series, seasons and episodes, then a scan of the same as (empty) files
// grouped into titles. Not a test: bench/naming.sh runs it and
// docs/benchmarks.md holds the figures.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "library/media_scan.h"
#include "library/name_reading.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 10,000 paths in the shapes people's folders have, 100 series of 100.
std::vector<std::string> paths() {
  std::vector<std::string> out;
  for (int s = 0; s < 100; ++s) {
    const std::string name = "Series Number " + std::to_string(s);
    const std::string dotted = "Series.Number." + std::to_string(s);
    for (int e = 1; e <= 100; ++e) {
      const int season = 1 + (e - 1) / 25, episode = 1 + (e - 1) % 25;
      char se[16];
      std::snprintf(se, sizeof se, "S%02dE%02d", season, episode);
      switch (s % 4) {
        case 0:  // loose release names
          out.push_back(dotted + "." + se + ".720p.HDTV.x264-KILLERS.mkv");
          break;
        case 1:  // season packs
          out.push_back(dotted + ".S0" + std::to_string(season) + ".1080p.BluRay.x264-GRP/" +
                        dotted + "." + se + ".1080p.BluRay.x264-GRP.mkv");
          break;
        case 2:  // season folders with plain names
          out.push_back(name + "/Season " + std::to_string(season) + "/" +
                        std::to_string(episode) + " - Episode Name.mkv");
          break;
        default:  // Chinese series
          out.push_back("剧集" + std::to_string(s) + "/第" + std::to_string(season) + "季/第" +
                        std::to_string(episode) + "集.mp4");
      }
    }
  }
  return out;
}

}  // namespace

int main() {
  const std::vector<std::string> all = paths();
  auto start = Clock::now();
  std::size_t read = 0;
  for (const std::string& p : all) read += morvel::read_name(p).is_episode() ? 1 : 0;
  const double reading = ms_since(start);

  const fs::path root = fs::temp_directory_path() / ("morvel-naming-bench-" +
                                                     std::to_string(getpid()));
  for (const std::string& p : all) {
    fs::create_directories((root / p).parent_path());
    std::ofstream(root / p).put('x');
  }
  start = Clock::now();
  const morvel::LibraryScan scan = morvel::scan_library({root.string()});
  const double scanning = ms_since(start);
  std::size_t episodes = 0;
  for (const auto& t : scan.titles) episodes += t.episodes.size();
  fs::remove_all(root);

  std::printf("read %zu paths (%zu episodes): %.1f ms\n", all.size(), read, reading);
  std::printf("scanned and grouped %zu files into %zu titles: %.1f ms\n", episodes,
              scan.titles.size(), scanning);
  return 0;
}
