// The library server's connections over hours of use: none is kept after
// its client hangs up, none that sends no whole request stays, and a process
// out of descriptors makes the server wait rather than spin or stop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <filesystem>
#include <functional>
#include <thread>

#include "server/descriptor_limit.h"
#include "server/library_server.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/descriptors.h"
#include "tests/integration/support/raw_http.h"

namespace morvel::testing {
namespace {

namespace fs = std::filesystem;

// Waits (a deadline against hangs, not a measurement) until done() holds.
bool wait_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class LibraryServerConnections : public ::testing::Test {
protected:
  void start(HttpListenerLimits limits = {}) {
    fs::create_directories(dir_.file("videos/T"));
    TempFolder::write_to(dir_.file("videos/T/E1.mp4"), std::string(5000, 'v'));
    LibraryServerOptions options;
    options.app_folder = dir_.path();
    options.config_file = dir_.file("config.dll");
    options.folders = {dir_.file("videos")};
    options.poster_folder = dir_.file("posters");
    options.probe_media = false;
    options.rescan_interval = std::chrono::hours(1);
    options.limits = limits;
    server_ = std::make_unique<LibraryServer>(options);
    const std::string base = server_->start();
    ASSERT_FALSE(base.empty());
    port_ = std::stoi(base.substr(base.rfind(':') + 1));
    // The index and its first scan are open before counting.
    ASSERT_EQ(get("/"), 200);
  }
  int get(const std::string& path) { return get_and_close(port_, path); }

  TempFolder dir_;
  std::unique_ptr<LibraryServer> server_;
  int port_ = 0;
};

TEST_F(LibraryServerConnections, KeptAliveConnectionsTheClientClosesLeaveNoDescriptor) {
  start();
  const std::size_t before = open_descriptors();
  int served = 0;
  for (int i = 0; i < 2000; ++i) {
    // Pages and media alike, each on a connection the client keeps alive
    // and then closes after the reply, as curl, WebKit and mpv do.
    served += get(i % 2 ? "/" : "/lib/wen.txt") == 200;
  }
  EXPECT_EQ(served, 2000);
  EXPECT_TRUE(wait_until([&] { return open_descriptors() <= before + 3; }))
      << before << " descriptors before, " << open_descriptors() << " after";
}

TEST_F(LibraryServerConnections, AConnectionWithoutAWholeRequestIsClosedInTime) {
  HttpListenerLimits limits;
  limits.request_timeout = std::chrono::milliseconds(300);
  limits.sweep_interval = std::chrono::milliseconds(100);
  start(limits);
  std::vector<int> idle;
  for (const std::string& sent : {std::string(), std::string("GET / HTTP/1.1\r\nHo")}) {
    for (int i = 0; i < 10; ++i) {
      const int fd = new_client();
      ASSERT_TRUE(connect_to(fd, port_));
      if (!sent.empty()) {
        ASSERT_TRUE(send_text(fd, sent));
      }
      idle.push_back(fd);
    }
  }
  // Meanwhile others are served.
  EXPECT_EQ(get("/"), 200);
  for (int fd : idle) {
    EXPECT_TRUE(wait_until([&] { return closed_by_server(fd); }));
    close(fd);
  }
}

// Clients that open connections and send nothing, or a byte now and then,
// reopening what the server closes, as a program that wants the library to
// stop serving would: real requests are still answered at once, and once the
// clients go, so do their descriptors.
TEST_F(LibraryServerConnections, SlowAndSilentClientsLeaveRoomForRealRequests) {
  raise_descriptor_limit();  // the test holds the clients' ends too
  start();
  const std::size_t before = open_descriptors();
  std::vector<int> silent;
  for (int i = 0; i < 500; ++i) {
    const int fd = new_client();
    ASSERT_TRUE(connect_to(fd, port_));
    silent.push_back(fd);
  }
  std::atomic<bool> stop{false};
  std::thread slow_clients([&] {
    std::vector<int> slow(300, -1);
    while (!stop) {
      for (int& fd : slow) {
        if (fd >= 0 && !send_text(fd, "x")) {
          close(fd);
          fd = -1;
        }
        if (fd < 0) {
          fd = new_client();
          if (!connect_to(fd, port_) || !send_text(fd, "GET / HTTP/1.1\r\nX-Slow: ")) {
            close(fd);
            fd = -1;
          }
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (int fd : slow) {
      if (fd >= 0) close(fd);
    }
  });
  // A deadline, not a measure: held back, a request waited for the slow
  // ones' whole time-out (seconds).
  int answered = 0;
  for (int i = 0; i < 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    auto reply = std::async(std::launch::async, [&] { return get("/"); });
    if (reply.wait_for(std::chrono::seconds(1)) == std::future_status::ready &&
        reply.get() == 200) {
      ++answered;
    }
  }
  stop = true;
  slow_clients.join();
  for (int fd : silent) close(fd);
  EXPECT_EQ(answered, 8);
  EXPECT_TRUE(wait_until([&] { return open_descriptors() <= before + 3; }))
      << before << " descriptors before, " << open_descriptors() << " after";
}

TEST_F(LibraryServerConnections, OutOfDescriptorsTheServerWaitsAndThenServesAgain) {
  start();
  // The server closes its side of the first request's connection a moment
  // after the reply; a descriptor freed during the shortage would let it
  // accept at once.
  std::size_t last = open_descriptors();
  ASSERT_TRUE(wait_until([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::size_t now = open_descriptors();
    const bool steady = now == last;
    last = now;
    return steady;
  }));
  const int client = new_client();
  int status = 0;
  int warnings = 0;
  {
    WarningCount count;
    DescriptorShortage shortage;
    ASSERT_TRUE(shortage.active());
    ASSERT_TRUE(connect_to(client, port_));
    ASSERT_TRUE(send_text(client, keep_alive_get(port_)));
    // The server tries, fails and waits meanwhile; a spinning loop would
    // warn thousands of times here.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    warnings = count.count();
  }
  status = read_reply(client);
  close(client);
  EXPECT_GE(warnings, 1);
  EXPECT_LE(warnings, 2);
  EXPECT_EQ(status, 200);  // taken once descriptors were free again
  EXPECT_EQ(get("/"), 200);
}

}  // namespace
}  // namespace morvel::testing
