/*
 * Tests LibraryServer over loopback HTTP, and the morvel-server program run as child processes.
 * The fixture writes a temporary library and starts a server before each test body runs. The
 * library holds three episodes of 仙剑, each a 1000-byte patterned clip, plus a loose file whose
 * name contains markup, and a one-channel tv.m3u. Helpers find the series id on the home page,
 * then the episode's /qvod/ address in an /h.asp reply. Tests whose clips must be real videos call
 * ffmpeg. ServerCopy forks morvel-server, reads the first line it prints, and kills it when
 * destroyed.
 */
#include "server/library_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>

#include "library/library_index.h"
#include "tests/fakes/http_request.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::HttpReply;
using testing::TempFolder;
using testing::http_request;
using testing::port_of;
namespace fs = std::filesystem;

using Response = HttpReply;

// Forwards to http_request with an empty string between the extra headers and the host. The host
// is passed through unchanged, so the Host test can send its own values, including "-", which that
// test marks as no Host at all.
Response request(int port, const std::string& target, const std::string& method = "GET",
                 const std::string& extra_headers = "", const std::string& host = "") {
  return http_request(port, method, target, extra_headers, "", host);
}

// Byte i is 'a' + i % 26, so byte 0 is 'a' and byte 27 is 'b'. A range reply taken from the wrong
// offset therefore differs from the expected substring. The size of 1000 is the total that the
// content-range headers below report.
std::string clip_bytes() {
  std::string bytes(1000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

// A library of one three-episode title and a loose file, served on loopback.
class LibraryServerTest : public ::testing::Test {
protected:
  // All three episodes get identical clip bytes, so a test that serves one episode checks the
  // bytes, not which file was picked. media_path picks the episode by its place in the lookup
  // instead.
  LibraryServerTest() {
    fs::create_directories(videos() + "/仙剑");
    for (int i = 1; i <= 3; ++i) {
      TempFolder::write_to(videos() + "/仙剑/第" + std::to_string(i) + "集.mp4", clip_bytes());
    }
    // The angle brackets in this file name must come out escaped on the home page;
    // ServesTheCatalogPages checks both the escaped and the raw form.
    TempFolder::write_to(videos() + "/<b>x.mp4", "x");
    dir_.write("tv.m3u", "#EXTM3U\n#EXTINF:-1,新闻台\nhttp://tv.example/news.m3u8\n");
    LibraryServerOptions options;
    options.app_folder = dir_.path();
    options.config_file = dir_.file("config.dll");
    options.folders = {videos()};
    options.poster_folder = dir_.file("posters");
    // Without this, the server would try to read these byte patterns as real media.
    options.probe_media = false;  // the clips here are no real videos
    server_ = std::make_unique<LibraryServer>(options);
    base_ = server_->start();
    port_ = port_of(base_);
  }
  std::string videos() const { return dir_.file("videos"); }
  Response get(const std::string& target, const std::string& headers = "") {
    return request(port_, target, "GET", headers);
  }
  // The id of the title named 仙剑, read from its card on the home page.
  std::string series_id() {
    // The regex captures the digits of a title.htm?id= link only when the poster div and a span
    // whose text starts with 仙 follow it directly. The match must be that card, not any title
    // link. If no card matches, the helper returns "", which tests assert against before going on.
    std::smatch m;
    const std::string home = get("/").body;
    const std::regex card("title\\.htm\\?id=(\\d+)\"><div class=\"poster\"><span[^>]*>仙");
    return std::regex_search(home, m, card) ? m[1].str() : "";
  }
  std::string media_path(int episode) {
    const std::string reply =
        get("/h.asp?id=" + series_id() + "&v=0&v1=" + std::to_string(episode)).body;
    const std::size_t at = reply.find("/qvod/");
    return at == std::string::npos ? "" : reply.substr(at, reply.rfind('$') - at);
  }

  TempFolder dir_;
  std::unique_ptr<LibraryServer> server_;
  std::string base_;
  int port_ = 0;
};

TEST_F(LibraryServerTest, ServesTheCatalogPages) {
  // The printed address must use the numeric loopback address and end in "/", since other tests
  // build URLs by appending to it.
  ASSERT_EQ(base_, "http://127.0.0.1:" + std::to_string(port_) + "/");
  Response home = get("/");
  EXPECT_EQ(home.status, 200);
  EXPECT_EQ(home.headers["content-type"], "text/html; charset=utf-8");
  // "共3集" is the episode count on the series card. The next two checks confirm that the loose
  // "<b>x" name appears only in its escaped form.
  EXPECT_NE(home.body.find("共3集"), std::string::npos);
  EXPECT_NE(home.body.find("&lt;b&gt;x"), std::string::npos);
  EXPECT_EQ(home.body.find("<b>x"), std::string::npos);
  const std::string id = series_id();
  ASSERT_FALSE(id.empty());
  Response title = get("/title.htm?id=" + id);
  EXPECT_EQ(title.status, 200);
  // The title page links each episode through this scheme, using the id, two numbers and the title
  // name.
  EXPECT_NE(title.body.find("href=\"rodorad://" + id + "-0-2-仙剑\""), std::string::npos);
  // An id that names no title gets a 404 here, whereas /h.asp answers such ids with the body "1".
  EXPECT_EQ(get("/title.htm?id=99999").status, 404);
  // Search queries arrive as percent-encoded UTF-8. Per the expected texts, one query must find an
  // episode label and the other the title's name.
  EXPECT_NE(get("/search.htm?q=%E7%AC%AC2").body.find("第2集"), std::string::npos);
  EXPECT_NE(get("/search.htm?q=%E4%BB%99").body.find("仙剑"), std::string::npos);
  EXPECT_NE(get("/index.htm?p=1").body.find("共3集"), std::string::npos);
  EXPECT_NE(get("/js/ads/jingcai.html").body.find("仙剑"), std::string::npos);
  // These three pages exist only to be answered: each must give 200 and carry the #212121 colour.
  for (const char* quiet : {"/js/ads/qvodad.html", "/js/ads/bo.html", "/js/ads/tui.html"}) {
    Response r = get(quiet);
    EXPECT_EQ(r.status, 200) << quiet;
    EXPECT_NE(r.body.find("#212121"), std::string::npos) << quiet;
  }
}

// DNS rebinding: a web page that points its own name at 127.0.0.1 sends its
// own name as Host; without a token only the served address and loopback
// names at the served port are answered.
TEST_F(LibraryServerTest, AnswersOnlyRequestsForItsOwnAddress) {
  // Another port is one above the served port, wrapping to 1 at 65535, so it stays a valid port
  // number that differs from the served one.
  const std::string p = std::to_string(port_);
  const std::string other = std::to_string(port_ == 65535 ? 1 : port_ + 1);
  const struct {
    std::string host;
    int status;
  } cases[] = {
      {"127.0.0.1:" + p, 200},          {"localhost:" + p, 200},
      {"LocalHost:" + p, 200},          {"127.1.2.3:" + p, 200},
      {"[::1]:" + p, 200},              {"-", 200},  // no Host: no browser
      {"evil.example:" + p, 403},       {"127.0.0.1.evil.example:" + p, 403},
      {"localhost.evil.example:" + p, 403}, {"127.0.0.1:" + other, 403},
      {"127.0.0.1", 403},               {"127.0.0.256:" + p, 403},
      {"0x7f.0.0.1:" + p, 403},         {"[::ffff:127.0.0.1]:" + p, 403},
  };
  for (const auto& c : cases) {
    const Response r = request(port_, "/", "GET", "", c.host);
    EXPECT_EQ(r.status, c.status) << c.host;
    // A refused reply must not echo the Host it was given back into its body.
    if (c.status == 403) {
      EXPECT_EQ(r.body.find("evil"), std::string::npos);
    }
  }
  // The Host check covers the service files as well as the catalog pages.
  EXPECT_EQ(request(port_, "/lib/wen.txt", "GET", "", "evil.example:" + p).status, 403);
}

TEST_F(LibraryServerTest, LooksEpisodesUpAndSaysOnePastTheLast) {
  const std::string id = series_id();
  // v1 is the zero-based place of the episode. The reply is three fields joined by '$': the label,
  // the absolute media address built on the served host and port, and "qvod".
  Response first = get("/h.asp?id=" + id + "&v=0&v1=0");
  EXPECT_EQ(first.status, 200);
  EXPECT_TRUE(std::regex_match(first.body,
                               std::regex("第1集\\$http://127\\.0\\.0\\.1:" +
                                          std::to_string(port_) + "/qvod/" + id +
                                          "/\\d+\\.mp4\\$qvod")))
      << first.body;
  // There are three episodes at places 0 to 2, so place 3 is one past the last. The lookup signals
  // that with the body "1", not with an error status.
  EXPECT_EQ(get("/h.asp?id=" + id + "&v=0&v1=3").body, "1");
  // A v other than 0, an unknown id, a non-numeric id, a negative place and an empty query are all
  // answered with the same "1" body.
  const std::vector<std::string> wrong = {"id=" + id + "&v=1&v1=0", "id=99999&v=0&v1=0",
                                         "id=x&v=0&v1=0", "id=" + id + "&v=0&v1=-1", ""};
  for (const std::string& q : wrong) {
    EXPECT_EQ(get("/h.asp?" + q).body, "1") << q;
  }
}

TEST_F(LibraryServerTest, ServesMediaWithRanges) {
  // Place 1 is 第2集, which carries the same clip bytes as the other episodes.
  const std::string path = media_path(1);
  ASSERT_FALSE(path.empty());
  const std::string bytes = clip_bytes();
  Response whole = get(path);
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.headers["content-type"], "video/mp4");
  EXPECT_EQ(whole.headers["accept-ranges"], "bytes");
  // The ETag must be a quoted string and Last-Modified an HTTP date ending in " GMT"; the test
  // does not check their values.
  EXPECT_EQ(whole.headers["etag"].substr(0, 1), "\"");
  EXPECT_NE(whole.headers["last-modified"].find(" GMT"), std::string::npos);
  EXPECT_EQ(whole.body, bytes);
  struct Case { const char* range; int status; std::string body, content_range; };
  const Case cases[] = {
      {"bytes=0-0", 206, bytes.substr(0, 1), "bytes 0-0/1000"},
      {"bytes=500-599", 206, bytes.substr(500, 100), "bytes 500-599/1000"},
      {"bytes=990-", 206, bytes.substr(990), "bytes 990-999/1000"},
      {"bytes=1000-", 416, "", "bytes */1000"},
  };
  for (const auto& c : cases) {
    Response r = get(path, std::string("Range: ") + c.range + "\r\n");
    EXPECT_EQ(r.status, c.status) << c.range;
    EXPECT_EQ(r.body, c.body) << c.range;
    EXPECT_EQ(r.headers["content-range"], c.content_range) << c.range;
  }
  // HEAD reports the full length of 1000 and sends no body.
  Response head = request(port_, path, "HEAD");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers["content-length"], "1000");
  EXPECT_EQ(head.body, "");
}

TEST_F(LibraryServerTest, ListsAndServesTheSubtitleFilesBesideAnEpisode) {
  const std::string folder = videos() + "/仙剑/";
  // These files sit beside the episodes in 仙剑. Only files whose names begin with an episode's own
  // name are expected in that episode's listing: three for 第1集 and one for 第2集.
  TempFolder::write_to(folder + "第1集.srt", "plain");
  TempFolder::write_to(folder + "第1集.zh.srt", "chinese");
  TempFolder::write_to(folder + "第1集.en.ass", "english");
  TempFolder::write_to(folder + "第2集.srt", "second");
  TempFolder::write_to(dir_.file("outside.srt"), "secret");
  // 第3集's subtitle is a link to a file outside the library folder.
  fs::create_symlink(dir_.file("outside.srt"), folder + "第3集.srt");
  const std::string path = media_path(0);   // /qvod/T/E.mp4 of 第1集
  ASSERT_FALSE(path.empty());
  // Dropping the extension gives "/qvod/T/E". Both the ".subs" listing and each numbered subtitle
  // address hang off this stem.
  const std::string stem = path.substr(0, path.rfind('.'));
  const std::string origin = "http://127.0.0.1:" + std::to_string(port_);

  Response listing = get(stem + ".subs");
  EXPECT_EQ(listing.status, 200);
  // Each file by its number and its own name, escaped.
  const std::string first = ".%E7%AC%AC1%E9%9B%86";   // ".第1集"
  // Files are numbered by the byte order of their names. ".en.ass" sorts before ".srt", which
  // sorts before ".zh.srt", since e < s < z. So en.ass is 0, the plain srt is 1 and zh.srt is 2.
  // Each line is the origin, the stem, the number, and the escaped file name.
  EXPECT_EQ(listing.body, origin + stem + ".0" + first + ".en.ass\n" + origin + stem + ".1" +
                              first + ".srt\n" + origin + stem + ".2" + first + ".zh.srt\n")
      << "addresses in name order";
  const std::pair<std::string, std::string> files[] = {{".0" + first + ".en.ass", "english"},
                                                       {".1" + first + ".srt", "plain"},
                                                       {".2" + first + ".zh.srt", "chinese"}};
  for (const auto& [suffix, body] : files) {
    Response r = get(stem + suffix);
    EXPECT_EQ(r.status, 200) << suffix;
    EXPECT_EQ(r.body, body) << suffix;
  }
  // A number with another name (the files changed since the listing), no
  // such number, no number.
  const std::string wrongs[] = {".1" + first + ".zh.srt", ".3" + first + ".srt", ".x.srt",
                                ".subs.txt", ".-1.srt", ".0.en.ass"};
  for (const std::string& wrong : wrongs) {
    EXPECT_EQ(get(stem + wrong).status, 404) << wrong;
  }
  // 第2集 has only one subtitle file, so its numbering starts again at 0.
  const std::string second = media_path(1);
  EXPECT_EQ(get(second.substr(0, second.rfind('.')) + ".subs").body,
            origin + second.substr(0, second.rfind('.')) + ".0.%E7%AC%AC2%E9%9B%86.srt\n");
  const std::string third = media_path(2);
  const std::string third_stem = third.substr(0, third.rfind('.'));
  // The link's name fits the pattern, but its target lies outside the library, so fetching it must
  // fail.
  EXPECT_EQ(get(third_stem + ".0.%E7%AC%AC3%E9%9B%86.srt").status, 404)
      << "a link that leaves the library";
}

TEST_F(LibraryServerTest, ServesNothingOutsideTheLibrary) {
  const std::string path = media_path(0);
  ASSERT_FALSE(path.empty());
  const std::string id = series_id();
  const std::size_t slash = path.rfind('/');
  const std::string episode = path.substr(slash + 1, path.rfind('.') - slash - 1);
  // These are refused: raw and percent-encoded parent steps, an absolute path, the right episode
  // with the wrong extension, and the episode under the next title id. So are a poster name that
  // climbs out, and the index, config and playlist files in the application folder. Either 404 or
  // 400 is accepted.
  const std::string refused[] = {
      "/qvod/" + id + "/../../../../etc/passwd",
      "/qvod/" + id + "/%2e%2e/%2e%2e/etc/passwd",
      "//etc/passwd",
      "/qvod/" + id + "/" + episode + ".mkv",      // not its extension
      "/qvod/" + std::to_string(std::stoi(id) + 1) + "/" + episode + ".mp4",  // another title
      "/poster/..%2F..%2Fconfig.dll",
      "/library.db",
      "/config.dll",
      "/tv.m3u",
  };
  for (const std::string& target : refused) {
    const Response r = get(target);
    EXPECT_TRUE(r.status == 404 || r.status == 400) << target << " " << r.status;
  }

  // A file turned into a link to the outside after the scan is refused when asked.
  TempFolder outside;
  outside.write("secret.mp4", "secret");
  const std::string first = videos() + "/仙剑/第1集.mp4";
  fs::remove(first);
  fs::create_symlink(outside.file("secret.mp4"), first);
  EXPECT_EQ(get(path).status, 404);
}

TEST_F(LibraryServerTest, ServesTheEpisodeListPlayerTvAndServiceFiles) {
  const std::string id = series_id();
  // The last field of the query picks which episode the list marks: "0" marks e1 as on, and "02"
  // makes the page script look up e2. The list must not redirect the page on its own.
  Response list = get("/pp.htm?" + id + "-0-1-%E4%BB%99%E5%89%91-0");
  EXPECT_NE(list.body.find("dadavu://qvod&amp;&amp;&amp;http%3A//127.0.0.1%3A"), std::string::npos);
  EXPECT_NE(list.body.find("id=\"e1\" class=\"on\""), std::string::npos);
  EXPECT_EQ(list.body.find("location.href"), std::string::npos);
  EXPECT_NE(get("/pp.htm?" + id + "-0-1-%E4%BB%99%E5%89%91-02").body.find("getElementById(\"e2\")"),
            std::string::npos);
  Response player = get("/play.htm?web$$$http%3A//127.0.0.1/qvod/1/2.mp4");
  EXPECT_NE(player.body.find("<video id=\"v\" src=\"http://127.0.0.1/qvod/1/2.mp4\""),
            std::string::npos);
  EXPECT_NE(player.body.find("morvel-end://finished"), std::string::npos);
  EXPECT_NE(get("/tv/list.htm").body.find("href=\"devur://0\""), std::string::npos);
  EXPECT_NE(get("/tv/zevuvo.htm?0").body.find("src=\"http://tv.example/news.m3u8\""),
            std::string::npos);
  EXPECT_NE(get("/tv/ad.htm").body.find("选择一个频道"), std::string::npos);
  // The service files have fixed bodies. tj.asp is answered with 204 and no content; update.exe is
  // not served at all.
  EXPECT_EQ(get("/lib/wen.txt").body, "0====0====0====0====0====0");
  EXPECT_EQ(get("/lib/gun.txt").body, "");
  EXPECT_EQ(get("/lib/tan.txt").body, "");
  EXPECT_EQ(get("/tj/tj.asp?id=00-11-22-33-44-55").status, 204);
  EXPECT_EQ(get("/update/update.exe").status, 404);
}

TEST_F(LibraryServerTest, PicksUpNewAndRemovedFilesWithoutARestart) {
  const std::string id = series_id();
  TempFolder::write_to(videos() + "/仙剑/第4集.mp4", "x");
  fs::remove(videos() + "/<b>x.mp4");
  // rescan works in the background, so the test polls every 50 ms for up to 10 s until place 3,
  // the new 第4集, stops answering "1". The final checks then confirm both the addition and the
  // removal.
  server_->rescan();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (get("/h.asp?id=" + id + "&v=0&v1=3").body == "1" &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_NE(get("/h.asp?id=" + id + "&v=0&v1=3").body, "1");
  EXPECT_EQ(get("/").body.find("&lt;b&gt;x"), std::string::npos);
}

// A disk mounted after the start: the folder is offline first, then served
// with the ids its files always have.
TEST(LibraryServerFolders, AFolderThatAppearsAfterTheStartIsServed) {
  TempFolder dir;
  LibraryServerOptions options;
  options.app_folder = dir.path();
  options.config_file = dir.file("config.dll");
  options.folders = {dir.file("videos")};
  options.probe_media = false;
  LibraryServer server(options);
  const int port = port_of(server.start());
  // The folder does not exist yet. The home page must say it is offline, not show an empty
  // library.
  EXPECT_NE(request(port, "/").body.find("现在不在"), std::string::npos) << "offline, not empty";
  // A history row's episode while its folder is away: the folder is away,
  // not the file gone.
  const Response away = request(port, "/qvod/123456789/987654321.mp4");
  EXPECT_EQ(away.status, 503);
  EXPECT_NE(away.status_line.find("Library Folder Offline"), std::string::npos) << away.status_line;
  fs::create_directories(dir.file("videos/T"));
  TempFolder::write_to(dir.file("videos/T/E1.mp4"), clip_bytes());
  server.rescan();
  // The title id is stable_id of the title folder's path and the episode id is stable_id of the
  // file's path. The test computes both itself, without reading the home page, and polls up to 10
  // s for the rescan.
  const std::string title = std::to_string(stable_id(dir.file("videos/T")));
  const std::string lookup = "/h.asp?id=" + title + "&v=0&v1=0";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (request(port, lookup).body == "1" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string media =
      "/qvod/" + title + "/" + std::to_string(stable_id(dir.file("videos/T/E1.mp4"))) + ".mp4";
  EXPECT_NE(request(port, lookup).body.find(media), std::string::npos);
  const Response reply = request(port, media);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, clip_bytes());
}

TEST(LibraryServerMedia, ReadsDurationsAndMakesPostersInTheBackground) {
  TempFolder dir;
  fs::create_directories(dir.file("videos/T"));
  // This needs ffmpeg on the PATH. It writes a real 3-second, 320x240 clip; E2 next to it is not a
  // video.
  ASSERT_EQ(std::system(("ffmpeg -loglevel error -f lavfi -i testsrc2=duration=3:size=320x240:"
                         "rate=25 -pix_fmt yuv420p '" + dir.file("videos/T/E1.mp4") + "'")
                            .c_str()),
            0);
  TempFolder::write_to(dir.file("videos/T/E2.mp4"), "not a video");
  LibraryServerOptions options;
  options.app_folder = dir.path();
  options.config_file = dir.file("config.dll");
  options.folders = {dir.file("videos")};
  options.poster_folder = dir.file("posters");
  LibraryServer server(options);
  const int port = port_of(server.start());
  // Durations and posters come in the background, so the loop polls both pages every 100 ms for up
  // to 30 s. It stops once E1 shows 00:03 and the home card shows its poster.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const std::string id = std::to_string(stable_id(dir.file("videos/T")));
  const std::string img = "<img src=\"poster/" + id + ".jpg\"";
  std::string title, home;
  while (std::chrono::steady_clock::now() < deadline) {
    title = request(port, "/title.htm?id=" + id).body;
    home = request(port, "/").body;
    if (title.find("<i>00:03</i>") != std::string::npos && home.find(img) != std::string::npos) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(title.find("<i>00:03</i>第1集"), std::string::npos) << title;
  // After E1's duration, no further <i> may appear on the title page, so E2 got no duration.
  EXPECT_EQ(title.find("<i>", title.find("<i>00:03</i>第1集") + 5), std::string::npos)
      << "no duration for a file that is no video";
  EXPECT_NE(home.find(img), std::string::npos) << home;
  Response poster = request(port, "/poster/" + id + ".jpg");
  EXPECT_EQ(poster.status, 200);
  EXPECT_EQ(poster.headers["content-type"], "image/jpeg");
  // FF D8 is the JPEG start-of-image marker, so the poster was really produced, not just named.
  EXPECT_EQ(poster.body.substr(0, 2), "\xFF\xD8");
}

// morvel-server run from a folder (its application folder): the first line
// it printed and what it wrote to standard error, ended with the object.
class ServerCopy {
public:
  // The child points stdout and stderr at the pipes and closes the read ends before execv, exiting
  // with 127 if the exec fails. The parent reads stdout one byte at a time until the first
  // newline. This blocks until the server prints its address line or exits. If a pipe cannot be
  // made, no child starts and line_ stays empty.
  ServerCopy(const std::string& binary, const std::vector<std::string>& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      dup2(err[1], 2);
      close(out[0]);
      close(err[0]);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line_ += c;
    close(out[0]);
    // Only stderr is kept open, so errors() can read warnings after the address line has been
    // printed.
    err_ = err[0];
  }
  // The child is sent SIGTERM and then reaped, only if a child was started, so no server outlives
  // the test.
  ~ServerCopy() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) close(err_);
  }
  const std::string& line() const { return line_; }
  // Tests treat 0 as the sign that no address was printed; the refused second copy expects exactly
  // that.
  int port() const { return port_of(line_); }
  // Standard error so far (the server has printed its address by now).
  std::string errors() {
    std::string text;
    char buf[4096];
    pollfd p{err_, POLLIN, 0};
    while (poll(&p, 1, 200) > 0) {
      const ssize_t n = read(err_, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
  }

private:
  // pid_ stays -1 when no child was forked, and err_ stays -1 when the pipes were not made; the
  // destructor checks both.
  pid_t pid_ = -1;
  int err_ = -1;
  std::string line_;
};

// Two copies of morvel-server sharing one application folder, each with a
// folder of its own, and one whose folder is not there yet.
TEST(MorvelServer, CopiesSharingAProgramFolderKeepTheirOwnIdsAndAMissingFolderIsNamed) {
  TempFolder dir;
  // Real videos: a file that is no video is no title.
  ASSERT_EQ(std::system(("ffmpeg -loglevel error -f lavfi -i testsrc2=duration=1:size=160x120:"
                         "rate=10 -pix_fmt yuv420p '" + dir.file("clip.mp4") + "'")
                            .c_str()),
            0);
  for (const char* f : {"a/Alpha/E1.mp4", "b/Beta/E1.mp4"}) {
    fs::create_directories(fs::path(dir.file(f)).parent_path());
    fs::copy_file(dir.file("clip.mp4"), dir.file(f));
  }
  const std::string binary = dir.file("morvel-server");
  // The binary is copied into the temporary folder, so all three copies share it as their
  // application folder.
  fs::copy_file(MORVEL_SERVER_BINARY, binary);
  // Listening on port 0 lets the system pick a free port; each copy's printed line carries the
  // port it got.
  ServerCopy a(binary, {"--listen", "127.0.0.1:0", dir.file("a")});
  ServerCopy b(binary, {"--listen", "127.0.0.1:0", dir.file("b")});
  ServerCopy late(binary, {"--listen", "127.0.0.1:0", dir.file("not yet")});
  ASSERT_NE(a.port(), 0) << a.line();
  ASSERT_NE(b.port(), 0) << b.line();
  ASSERT_NE(late.port(), 0) << late.line();
  EXPECT_NE(late.errors().find("warning: " + dir.file("not yet") + " is not there"),
            std::string::npos);
  EXPECT_EQ(a.errors().find("warning"), std::string::npos);
  // Ids come from stable_id of the folder path. A should find Alpha, b should find Beta, and a
  // must not know Beta, even though both copies share one application folder.
  const auto title_of = [](int port, const std::string& path) {
    return request(port, "/title.htm?id=" + std::to_string(stable_id(path))).status;
  };
  // Both scan again meanwhile (the first scan of each is done by now).
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(title_of(a.port(), dir.file("a/Alpha")), 200);
    EXPECT_EQ(title_of(b.port(), dir.file("b/Beta")), 200);
    EXPECT_EQ(title_of(a.port(), dir.file("b/Beta")), 404);
    // The 11-second wait lets each copy scan again before the second round, and every id must
    // still resolve the same way afterwards.
    if (round == 0) std::this_thread::sleep_for(std::chrono::seconds(11));
  }
}

// A second copy over the same folders from the same application folder would
// share the first's index: it says why and stops, and the first serves on.
// Once the first has gone, a copy starts as before.
TEST(MorvelServer, ASecondCopyOverTheSameFoldersSaysWhyAndStops) {
  TempFolder dir;
  ASSERT_EQ(std::system(("ffmpeg -loglevel error -f lavfi -i testsrc2=duration=1:size=160x120:"
                         "rate=10 -pix_fmt yuv420p '" + dir.file("clip.mp4") + "'")
                            .c_str()),
            0);
  fs::create_directories(dir.file("v/Show"));
  fs::copy_file(dir.file("clip.mp4"), dir.file("v/Show/E1.mp4"));
  const std::string binary = dir.file("morvel-server");
  fs::copy_file(MORVEL_SERVER_BINARY, binary);
  {
    // First and second live only in this block, so both are killed before again starts.
    ServerCopy first(binary, {"--listen", "127.0.0.1:0", dir.file("v")});
    ASSERT_NE(first.port(), 0) << first.line();
    ServerCopy second(binary, {"--listen", "127.0.0.1:0", dir.file("v")});
    // The refused copy exits without printing an address, so its port is 0. Its stderr must name
    // the other server, and first must keep serving.
    EXPECT_EQ(second.port(), 0) << "the second copy serves: " << second.line();
    EXPECT_NE(second.errors().find("another morvel-server"), std::string::npos);
    EXPECT_EQ(request(first.port(), "/title.htm?id=" +
                                        std::to_string(stable_id(dir.file("v/Show")))).status,
              200);
  }
  ServerCopy again(binary, {"--listen", "127.0.0.1:0", dir.file("v")});
  EXPECT_NE(again.port(), 0) << again.line() << again.errors();
}

// The program for other machines: off loopback every request needs the token
// its printed address carries.
TEST(MorvelServer, OffLoopbackRequiresTheTokenOfItsPrintedAddress) {
  TempFolder dir;
  fs::create_directories(dir.file("v/T"));
  TempFolder::write_to(dir.file("v/T/E1.mp4"), "x");
  const std::string binary = dir.file("morvel-server");
  fs::copy_file(MORVEL_SERVER_BINARY, binary);
  // The fork is done by hand here because the test needs the exit status, which ServerCopy's
  // destructor discards.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    execl(binary.c_str(), binary.c_str(), "--listen", "0.0.0.0:0", dir.file("v").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  std::smatch m;
  // The printed line must be the address, the port, then a 32-character lowercase hex token as the
  // first path segment, ending in "/".
  const bool printed = std::regex_match(line, m, std::regex("http://[^/]+:(\\d+)/([0-9a-f]{32})/"));
  // The requests run only if the line matched. The child is still killed and reaped below before
  // the ASSERT can end the test.
  if (printed) {
    const int port = std::stoi(m[1]);
    const std::string token = m[2];
    EXPECT_EQ(request(port, "/" + token + "/").status, 200);
    EXPECT_NE(request(port, "/" + token + "/").body.find("共1集"), std::string::npos);
    const std::string lookup_path =
        "h.asp?id=" + std::to_string(stable_id(dir.file("v/T"))) + "&v=0&v1=0";
    const std::string lookup = request(port, "/" + token + "/" + lookup_path).body;
    // Media addresses in a lookup keep the token prefix, so a player stays under the token.
    EXPECT_NE(lookup.find("/" + token + "/qvod/"), std::string::npos) << lookup;
    // Addresses are built from a Host that names this machine, never from
    // another (a forged Host must not send players elsewhere).
    const std::string at_port = ":" + m[1].str() + "/" + token + "/qvod/";
    EXPECT_NE(request(port, "/" + token + "/" + lookup_path, "GET", "", "127.0.0.1:" + m[1].str())
                  .body.find("http://127.0.0.1" + at_port),
              std::string::npos);
    // The forged hosts are a foreign name, a foreign name at the right port, and a non-loopback
    // address. None may appear in the reply, which must still carry the ":port/token/qvod/"
    // address.
    for (const std::string& forged : {std::string("evil.com:1"), "evil.com:" + m[1].str(), std::string("10.9.9.9:1")}) {
      const std::string reply = request(port, "/" + token + "/" + lookup_path, "GET", "", forged).body;
      EXPECT_EQ(reply.find("evil.com"), std::string::npos) << reply;
      EXPECT_EQ(reply.find("10.9.9.9"), std::string::npos) << reply;
      EXPECT_NE(reply.find(at_port), std::string::npos) << reply;
    }
    // The base address without its last "/" is sent to the one with it.
    Response bare = request(port, "/" + token);
    // Without the trailing slash, the client is sent with 301 to the slashed form, and any query
    // string is kept, for example "?p=2".
    EXPECT_EQ(bare.status, 301);
    EXPECT_EQ(bare.headers["location"], "/" + token + "/");
    EXPECT_EQ(request(port, "/" + token + "?p=2").headers["location"], "/" + token + "/?p=2");
    // The token is the defence off loopback: any Host is answered with it.
    EXPECT_EQ(request(port, "/" + token + "/", "GET", "", "media.box.lan:" + m[1].str()).status,
              200);
    // These get 404: no token, a lookup without a token, a service file, the token with a
    // character added, a token of the right length made by shifting the real one, and the token
    // under another first segment.
    for (const std::string& t : {std::string("/"), "/" + lookup_path,
                                 std::string("/lib/wen.txt"), "/" + token + "x",
                                 std::string("/").append(token.substr(1)).append("0/"),
                                 std::string("/x/") + token + "/"}) {
      EXPECT_EQ(request(port, t).status, 404) << t;
    }
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(printed) << line;
  // After SIGTERM the server must exit normally, with status 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A playlist of a million lines: each list page holds one page of channels,
// the pages lead on to the others, and every channel is still reachable.
TEST_F(LibraryServerTest, AMillionLinePlaylistIsServedInBoundedPages) {
  std::string playlist = "#EXTM3U\n";
  // 500000 channels of two lines each, plus the header, make 1,000,001 lines.
  constexpr int kChannels = 500000;   // two lines each
  for (int i = 0; i < kChannels; ++i) {
    playlist += "#EXTINF:-1,频道" + std::to_string(i) + "\nhttp://tv.example/" +
                std::to_string(i) + ".m3u8\n";
  }
  // The playlist is replaced after the server has started, so the pages below must reflect the new
  // file.
  dir_.write("tv.m3u", playlist);
  const std::string first = get("/tv/list.htm").body;
  // 200 << 10 is 204800 bytes. One page must stay under that size however large the playlist is.
  EXPECT_LT(first.size(), std::size_t{200} << 10);
  // Channel 499 is on page 0 but channel 500 is not, and page 1 begins at 500, which puts 500
  // channels on a page. Pages link to their neighbours.
  EXPECT_NE(first.find("href=\"devur://499\""), std::string::npos);
  EXPECT_EQ(first.find("href=\"devur://500\""), std::string::npos);
  EXPECT_NE(first.find("href=\"list.htm?p=1\""), std::string::npos);
  const std::string second = get("/tv/list.htm?p=1").body;
  EXPECT_NE(second.find("href=\"devur://500\""), std::string::npos);
  EXPECT_NE(second.find("href=\"list.htm?p=0\""), std::string::npos);
  // Page 999999 lies far past the last page, yet it shows the last channel, 499999, and stays
  // under the same size bound.
  const std::string last = get("/tv/list.htm?p=999999").body;
  EXPECT_NE(last.find("href=\"devur://" + std::to_string(kChannels - 1) + "\""),
            std::string::npos);
  EXPECT_LT(last.size(), std::size_t{200} << 10);
  // The last channel can still be played directly by its index.
  EXPECT_NE(get("/tv/zevuvo.htm?" + std::to_string(kChannels - 1))
                .body.find("http://tv.example/" + std::to_string(kChannels - 1) + ".m3u8"),
            std::string::npos);
}

}  // namespace
}  // namespace morvel
