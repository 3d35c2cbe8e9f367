// A person's place follows them from screen to screen: two windows, each a
// machine of its own (its own application folder, home, runtime folder and
// session bus), and one morvel-server sharing a library.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <regex>

#include "common/progress_report.h"
#include "common/text.h"
#include "common/text_file.h"
#include "library/library_index.h"
#include "parts/playback/progress_queue.h"
#include "tests/fakes/http_request.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/private_bus.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/program_screen.h"
#include "tests/integration/support/raw_http.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::pair<int, int> kStop{98, 631};   // the stop button

// The last report waiting in a queue file.
std::optional<QueuedReport> last_queued(const std::string& text) {
  std::optional<QueuedReport> last;
  for (const std::string& line : text_lines(text)) {
    if (auto q = parse_queued_line(line)) last = std::move(q);
  }
  return last;
}

// A port nothing listens on now, for a server that must come back on it.
int free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  close(fd);
  return ntohs(addr.sin_port);
}

// One machine with the window: its own user, application folder and bus;
// its configuration names the household's server.
struct Screen {
  explicit Screen(const std::string& server) {
    app.write("config.dll", "[Server]\r\nUrl=" + server + "\r\n");
  }
  // Plays `address` (given on the command line) until the picture shows.
  void play(const std::string& address, const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = env;
    all.push_back(bus.env());
    process.start({address}, all);
    ASSERT_TRUE(wait_until([] { return program_window_origin().first >= 0; }, 20s)) << "no window";
    ASSERT_TRUE(wait_until(program_shows_picture, 20s)) << "no picture";
  }
  // Where the player is, as the desktop's remote control reads it.
  double position() const { return bus.player_position(); }
  // Waits until the player has played to `seconds`.
  bool plays_to(double seconds, std::chrono::milliseconds limit) const {
    return wait_until([&] { return position() >= seconds; }, limit, 250ms);
  }

  UserSession session;
  TempFolder app;
  PrivateBus bus;  // each machine has its own
  ProgramProcess process{app.path(), session};
};

// The household's morvel-server on all addresses at a fixed port, its
// library a folder of one title.
class SharedLibrary {
public:
  SharedLibrary() : port_(free_port()) {
    fs::create_directories(dir_.file("videos/Film"));
    make_pattern_clip(dir_.file("videos/Film/Film.mp4"), 180, "testsrc2");
    binary_ = dir_.file("morvel-server");
    fs::copy_file(MORVEL_SERVER_BINARY, binary_);
  }
  ~SharedLibrary() { stop(); }
  // Starts it; the address it printed.
  std::string start() {
    int out[2];
    if (pipe(out) != 0) return "";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      const std::string listen = "0.0.0.0:" + std::to_string(port_);
      execl(binary_.c_str(), binary_.c_str(), "--listen", listen.c_str(),
            dir_.file("videos").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    std::smatch m;
    if (std::regex_search(line, m, std::regex("/([0-9a-f]{32})/$"))) token_ = m[1];
    return line;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  // The base address as this machine reaches it.
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + token_ + "/"; }
  // A page of it, "" when it does not answer one.
  std::string get(const std::string& path) const {
    const HttpReply reply = http_request(port_, "GET", "/" + token_ + "/" + path);
    return reply.status == 200 ? reply.body : "";
  }
  // The film's media address, once the first scan has found it.
  std::string film() const {
    std::string reply;
    wait_until([&] {
      reply = get("h.asp?id=" + std::to_string(stable_id(dir_.file("videos/Film"))) + "&v=0&v1=0");
      return contains(reply, "$");
    }, 20s);
    const std::vector<std::string> f = split(reply, "$");
    return f.size() > 1 ? f[1] : "";
  }
  // The household's place in the film (position -1: none kept).
  ProgressPlace place() const {
    const std::string address = film();
    const std::size_t slash = address.rfind('/');
    const std::string episode = address.substr(slash + 1, address.rfind('.') - slash - 1);
    return parse_place_line(trim(get("progress?episode=" + episode)))
        .value_or(ProgressPlace{-1, 0, false, 0});
  }
  int port() const { return port_; }

private:
  TempFolder dir_;
  std::string binary_;
  int port_;
  pid_t pid_ = -1;
  std::string token_;
};

TEST(ProgressProgram, AFilmStoppedOnOneScreenResumesOnAnotherAndAKillLosesAtMostTenSeconds) {
  WindowManager wm;
  SharedLibrary library;
  ASSERT_FALSE(library.start().empty());
  const std::string film = library.film();
  ASSERT_FALSE(film.empty());
  const std::string shots = ::testing::TempDir() + "progress_program";
  fs::create_directories(shots);

  int stopped_at = 0;
  {
    Screen laptop(library.base());
    ASSERT_NO_FATAL_FAILURE(laptop.play(film));
    ASSERT_TRUE(laptop.plays_to(10, 30s));
    click_program(kStop.first, kStop.second);
    ASSERT_TRUE(wait_until([&] { return library.place().position >= 8; }, 10s))
        << "no place kept: " << library.place().position;
    stopped_at = library.place().position;
    laptop.process.stop();
  }
  {
    // Another machine, no history of its own: it goes on from there.
    Screen desktop(library.base());
    ASSERT_NO_FATAL_FAILURE(desktop.play(film));
    screenshot(shots + "/resumed.png");
    EXPECT_TRUE(desktop.plays_to(stopped_at, 10s)) << "see " << shots;
    EXPECT_GE(desktop.position(), stopped_at) << "see " << shots;
    // Killed mid-film: the server has its place of at most ~10 s before.
    ASSERT_TRUE(desktop.plays_to(stopped_at + 20, 40s));
    const double at_kill = desktop.position();
    desktop.process.signal(SIGKILL);
    desktop.process.wait_exit(5s);
    ASSERT_GT(at_kill, stopped_at + 15);
    EXPECT_GE(library.place().position, at_kill - 11);
    // Its own list lost no more.
    const std::string local = desktop.app.read("date_f.dat");
    const std::vector<std::string> record = split(local.substr(0, local.find("\r\n")), "|");
    ASSERT_EQ(record.size(), 3u) << local;
    EXPECT_GE(int_or_zero(record[2]), at_kill - 11) << local;
  }
  // The home page lists what is being watched.
  const std::string home = library.get("");
  EXPECT_NE(home.find("继续观看"), std::string::npos);
  EXPECT_NE(home.find("Film"), std::string::npos);
}

TEST(ProgressProgram, ReportsMadeWhileTheServerWasAwayArriveInOrderAndItsAddressLasts) {
  WindowManager wm;
  SharedLibrary library;
  const std::string printed = library.start();
  ASSERT_FALSE(printed.empty());
  const std::string film = library.film();
  // A machine whose clock is two hours ahead.
  const std::vector<std::string> ahead{
      "LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1", "FAKETIME=+2h",
      "FAKETIME_DONT_FAKE_MONOTONIC=1"};
  ASSERT_FALSE(film.empty());
  Screen laptop(library.base());
  ASSERT_NO_FATAL_FAILURE(laptop.play(film, ahead));
  ASSERT_TRUE(laptop.plays_to(10, 30s));
  library.stop();   // the server goes away; the film plays on from its cache
  ASSERT_TRUE(laptop.plays_to(laptop.position() + 2, 10s));
  click_program(kStop.first, kStop.second);
  ASSERT_TRUE(wait_until([&] { return !trim(laptop.app.read("progress.queue")).empty(); }, 5s))
      << "the stop was not kept for later";
  laptop.process.stop();
  const auto waiting = last_queued(laptop.app.read("progress.queue"));
  ASSERT_TRUE(waiting);
  const int queued = waiting->report.position;
  ASSERT_GT(queued, 0);
  // Made by a clock two hours ahead of the server's.
  const auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  EXPECT_GT(waiting->made_ms, now_ms + 90 * 60 * 1000);

  // Back on the same address: every machine's configuration still works.
  EXPECT_EQ(library.start(), printed);
  {
    // Meanwhile another screen plays on further and stops: the newest place.
    Screen desktop(library.base());
    ASSERT_NO_FATAL_FAILURE(desktop.play(film));
    ASSERT_TRUE(desktop.plays_to(queued + 8, 40s));
    click_program(kStop.first, kStop.second);
    ASSERT_TRUE(wait_until([&] { return library.place().position > queued + 5; }, 10s))
        << library.place().position << " vs " << queued;
    desktop.process.stop();
  }
  const int newest = library.place().position;
  // The first machine comes back (playing nothing): its older stop arrives
  // within 30 s, dated by the server's clock minus its age (not by the
  // machine's clock, two hours ahead), and does not replace the newer place.
  std::vector<std::string> env = ahead;
  env.push_back(laptop.bus.env());
  laptop.process.start({}, env);
  ASSERT_TRUE(wait_until([&] { return trim(laptop.app.read("progress.queue")).empty(); }, 50s))
      << "the queue was not sent: " << laptop.app.read("progress.queue");
  EXPECT_EQ(library.place().position, newest) << "the older stop (" << queued << ") won";
  laptop.process.stop();
}

}  // namespace
}  // namespace morvel::testing
