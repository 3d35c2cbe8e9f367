// The window's own library server over a long evening: the program as a user
// starts it, and clients (as curl, WebKit and mpv do) that keep each
// connection alive and then close it. The process that serves must not keep
// a descriptor for any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "common/text.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/descriptors.h"
#include "tests/integration/support/desktop.h"
#include "tests/integration/support/program_process.h"
#include "tests/integration/support/program_screen.h"
#include "tests/integration/support/raw_http.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(WindowServerConnections, KeptAliveConnectionsTheClientClosesLeaveTheWindowNoDescriptor) {
  TempFolder app;
  UserSession user;  // a new user's home, with a videos folder
  fs::create_directories(user.home() + "/Videos/Show");
  make_pattern_clip(user.home() + "/Videos/Show/E1.mp4", 2, "testsrc");
  ProgramProcess program(app.path(), user);
  program.start();
  ASSERT_TRUE(wait_until([] { return window_size("Morvel") != std::make_pair(0, 0); }, 20s))
      << "no window";
  int port = 0;
  ASSERT_TRUE(wait_until([&] {
    port = int_or_zero(trim(app.read("library.port")));
    return port > 0;
  }, 20s)) << "the window's library server did not start";
  // The window serves its library itself: its process holds the listening
  // socket, so its descriptors are the ones that count.
  ASSERT_TRUE(holds_listening_socket(program.pid(), port))
      << "port " << port << " is not served by the window's process";

  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
  ASSERT_EQ(get_and_close(port, "/"), 200);  // the index's first scan
  // A title's page and its episode's address, as the player asks for them.
  const std::string title(trim(command_output(
      "curl -s " + base + " | grep -o 'title.htm?id=[0-9]*' | head -1 | cut -d= -f2")));
  const std::string media(trim(command_output("curl -s '" + base + "h.asp?id=" + title +
                                              "&v=0&v1=0' | cut -d'$' -f2")));
  ASSERT_EQ(media.rfind(base + "qvod/", 0), 0u) << "no episode address: " << media;
  const std::vector<std::string> paths = {"/", "/title.htm?id=" + title, "/lib/wen.txt",
                                          "/" + media.substr(base.size())};
  // Sockets are counted: the browser engine opens files of its own at some
  // point of the run (its memory monitor's /proc and cgroup files, shared
  // memory), which a leak of connections is not. The first pages, their
  // pictures and the browsers of the panes that came into sight settle before
  // counting: the count holds still for two seconds.
  std::size_t before = open_sockets(program.pid());
  int steady = 0;
  ASSERT_TRUE(wait_until([&] {
    std::this_thread::sleep_for(500ms);
    const std::size_t now = open_sockets(program.pid());
    steady = now == before ? steady + 1 : 0;
    before = now;
    return steady >= 4;
  }, 40s)) << "the window's descriptors did not settle";
  ASSERT_GT(before, 0u);

  int served = 0;
  for (int i = 0; i < 2000; ++i) served += get_and_close(port, paths[i % paths.size()]) == 200;
  EXPECT_EQ(served, 2000);
  EXPECT_TRUE(program.running());
  std::size_t after = 0;
  EXPECT_TRUE(wait_until([&] {
    after = open_sockets(program.pid());
    return after <= before + 4;
  }, 20s)) << before << " sockets before, " << after << " after:\n"
            << command_output("ls -l /proc/" + std::to_string(program.pid()) + "/fd");
}

}  // namespace
}  // namespace morvel::testing
