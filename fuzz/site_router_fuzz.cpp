// The library site's router: any request (path, query, Host, Range) over a
// library that holds markup in its names, links out of it and a poster link.
// A file it sends lies inside the library folder or the poster folder and is
// a plain file; a part it sends lies inside that file; request text shows
// nowhere unescaped (a marker carrying markup, put into the request raw or
// percent-encoded, never appears as markup in a body, and no header holds a
// line break or markup).
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/property.h"
#include "fuzz/scratch_folder.h"
#include "library/library_index.h"
#include "library/media_scan.h"
#include "library/site_router.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace morvel;

struct Site {
  std::string videos, posters;
  std::unique_ptr<LibraryIndex> index;
  std::unique_ptr<SiteRouter> router;
  std::unique_ptr<SiteRouter> token_router;  // as off loopback
  // The index's ids (they hash the scratch folder's path, so they differ
  // from run to run): "@tN" / "@eN" in a request stand for the Nth of them.
  std::vector<int> title_ids, episode_ids;
};

Site& site() {
  static Site s = [] {
    Site made;
    const std::string root = fuzzing::scratch_folder();
    made.videos = root + "/videos";
    made.posters = root + "/posters";
    const std::string outside = root + "/outside";
    fs::create_directories(made.videos + "/<b>Show\"'");
    fs::create_directories(made.videos + "/Plain");
    fs::create_directories(outside);
    fs::create_directories(made.posters);
    testing::TempFolder::write_to(outside + "/secret.mp4", "SECRET");
    for (int i = 1; i <= 3; ++i) {
      testing::TempFolder::write_to(
          made.videos + "/<b>Show\"'/<i>第" + std::to_string(i) + "集.mp4", std::string(100 * i, 'v'));
    }
    testing::TempFolder::write_to(made.videos + "/Plain/E1.mkv", std::string(1000, 'k'));
    testing::TempFolder::write_to(made.videos + "/<script>x.mp4", "x");
    testing::TempFolder::write_to(
        root + "/tv.m3u", "#EXTM3U\n#EXTINF:-1,<b>news\"'\nhttp://tv.example/a.m3u8\n");
    made.index = LibraryIndex::open(root + "/library.db");
    made.index->update(scan_library({made.videos}));
    for (const TitleRow& title : made.index->titles(0, 100)) {
      made.title_ids.push_back(title.id);
      for (const EpisodeRow& episode : made.index->episodes(title.id)) {
        made.episode_ids.push_back(episode.id);
      }
    }
    // A poster of the first title, and one of the second that is a link out.
    testing::TempFolder::write_to(
        made.posters + "/" + std::to_string(made.title_ids.at(0)) + ".jpg", "\xFF\xD8poster");
    fs::create_symlink(outside + "/secret.mp4",
                       made.posters + "/" + std::to_string(made.title_ids.at(1)) + ".jpg");
    // A file swapped for a link out of the library after the scan.
    fs::remove(made.videos + "/Plain/E1.mkv");
    fs::create_symlink(outside + "/secret.mp4", made.videos + "/Plain/E1.mkv");
    SiteSettings settings{"", "127.0.0.1:8660", root + "/config.dll", root, {made.videos},
                          {made.videos}, made.posters, {}, {}, {}, {}};
    made.router = std::make_unique<SiteRouter>(*made.index, settings);
    settings.token = "tok";
    made.token_router = std::make_unique<SiteRouter>(*made.index, settings);
    return made;
  }();
  return s;
}

// The text the marker shows as when it was escaped for nothing.
constexpr const char* kMarker = "<zz9 q=\"'\">";
constexpr const char* kMarkerEncoded = "%3Czz9%20q%3D%22%27%22%3E";

std::string with_marker(FuzzedDataProvider& in, std::string text) {
  if (!in.ConsumeBool()) return text;
  const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, text.size());
  return text.insert(at, in.ConsumeBool() ? kMarker : kMarkerEncoded);
}

std::string with_ids(const Site& s, const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool id = text[i] == '@' && i + 2 < text.size() && (text[i + 1] == 't' || text[i + 1] == 'e') &&
                    text[i + 2] >= '0' && text[i + 2] <= '9';
    const std::vector<int>& ids = id && text[i + 1] == 't' ? s.title_ids : s.episode_ids;
    if (!id || ids.empty()) {
      out += text[i];
      continue;
    }
    out += std::to_string(ids[static_cast<std::size_t>(text[i + 2] - '0') % ids.size()]);
    i += 2;
  }
  return out;
}

std::string real_path_of(int fd) {
  char buffer[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool below(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const std::string real = fs::canonical(folder, ec).string();
  return !real.empty() && path.rfind(real + "/", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  Site& s = site();
  FuzzedDataProvider in(data, size);
  SiteRouter& router = in.ConsumeBool() ? *s.router : *s.token_router;
  SiteRequest request;
  request.method = in.ConsumeBool() ? "GET" : "HEAD";
  request.path = "/" + with_marker(in, with_ids(s, in.ConsumeRandomLengthString(80)));
  request.query = with_marker(in, with_ids(s, in.ConsumeRandomLengthString(80)));
  request.host = in.ConsumeBool() ? "127.0.0.1:8660" : with_marker(in, in.ConsumeRandomLengthString(40));
  request.range = in.ConsumeRemainingBytesAsString();

  const SiteReply reply = router.answer(request);
  for (const auto& [name, value] : reply.headers) {
    FUZZ_PROPERTY(value.find_first_of("\r\n<>") == std::string::npos);
    // Quotes only as an entity tag is written: one quoted string, nothing around it.
    if (name == "ETag") {
      FUZZ_PROPERTY(value.size() >= 2 && value.front() == '"' &&
                    value.find('"', 1) == value.size() - 1);
    } else {
      FUZZ_PROPERTY(value.find('"') == std::string::npos);
    }
  }
  FUZZ_PROPERTY(reply.body.find("<zz9") == std::string::npos);
  if (!reply.file) return 0;
  FUZZ_PROPERTY(reply.body.empty());
  const std::string where = real_path_of(reply.file.get());
  FUZZ_PROPERTY(below(where, s.videos) || below(where, s.posters));
  struct stat st {};
  FUZZ_PROPERTY(fstat(reply.file.get(), &st) == 0 && S_ISREG(st.st_mode));
  FUZZ_PROPERTY(reply.offset >= 0 && reply.length >= 0 && reply.offset + reply.length <= st.st_size);
  FUZZ_PROPERTY(reply.status == 200 || reply.status == 206);
  if (reply.status == 200) FUZZ_PROPERTY(reply.offset == 0 && reply.length == st.st_size);
  return 0;
}
