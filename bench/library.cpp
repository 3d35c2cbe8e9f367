// Measures the video library: the first index of 10,000 (empty) files, a
// rescan of the unchanged library, the loopback latency of h.asp and of the
// home page, the same for bursts of 50 new connections at once, and the
// memory of a process serving that index. Not a test:
// bench/library.sh runs it and docs/benchmarks.md holds the figures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "library/library_index.h"
#include "library/media_scan.h"
#include "server/library_server.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string get(int port, const std::string& target) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string all;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    const std::string text =
        "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    if (write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
      char buf[65536];
      ssize_t n;
      while ((n = read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return all;
}

// Median and 99th percentile of n requests, in milliseconds.
void latency(const char* what, int port, const std::vector<std::string>& targets) {
  std::vector<double> times;
  for (const std::string& t : targets) {
    const auto start = Clock::now();
    const std::string reply = get(port, t);
    times.push_back(ms_since(start));
    if (reply.find(" 200 ") != 8) std::cerr << "unexpected reply for " << t << "\n";
  }
  std::sort(times.begin(), times.end());
  std::printf("%-28s median %.2f ms, p99 %.2f ms (%zu requests)\n", what,
              times[times.size() / 2], times[times.size() * 99 / 100], times.size());
}

// Bursts of `clients` new connections at once (each a thread released
// together), `rounds` times: the time of each request from connect to the
// end of its reply.
void concurrent_latency(int port, const std::string& target, int clients, int rounds) {
  std::vector<double> times;
  std::mutex lock;
  int failed = 0;
  for (int r = 0; r < rounds; ++r) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        const auto start = Clock::now();
        const std::string reply = get(port, target);
        const double ms = ms_since(start);
        const std::lock_guard<std::mutex> hold(lock);
        times.push_back(ms);
        failed += reply.find(" 200 ") != 8;
      });
    }
    go = true;
    for (std::thread& t : threads) t.join();
  }
  std::sort(times.begin(), times.end());
  std::printf("%d concurrent new connections: median %.2f ms, p99 %.2f ms, slowest %.2f ms "
              "(%zu requests, %d failed)\n",
              clients, times[times.size() / 2], times[times.size() * 99 / 100], times.back(),
              times.size(), failed);
}

std::string status_field(const char* name) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name, 0) == 0) return line.substr(line.find_first_not_of(" \t", strlen(name)));
  }
  return "?";
}

}  // namespace

int main() {
  using namespace morvel;
  const fs::path root = fs::temp_directory_path() / ("morvel-bench-" + std::to_string(getpid()));
  const fs::path videos = root / "videos";
  constexpr int kTitles = 1000, kEpisodes = 10;
  for (int t = 0; t < kTitles; ++t) {
    const fs::path folder = videos / ("剧集 " + std::to_string(t));
    fs::create_directories(folder);
    for (int e = 1; e <= kEpisodes; ++e) {
      std::ofstream(folder / ("第" + std::to_string(e) + "集.mp4"));
    }
  }
  std::printf("library: %d titles x %d episodes = %d files\n", kTitles, kEpisodes,
              kTitles * kEpisodes);
  std::printf("memory before the index: VmRSS %s\n", status_field("VmRSS:").c_str());

  std::vector<int> title_ids;
  {
    auto index = LibraryIndex::open((root / "library.db").string());
    auto start = Clock::now();
    const auto titles = scan_library({videos.string()});
    const double scan_ms = ms_since(start);
    start = Clock::now();
    index->update(titles);
    const double write_ms = ms_since(start);
    std::printf("first index: scan %.0f ms + write %.0f ms = %.0f ms\n", scan_ms, write_ms,
                scan_ms + write_ms);
    start = Clock::now();
    index->update(scan_library({videos.string()}));
    std::printf("rescan of the unchanged library: %.0f ms\n", ms_since(start));
    index->set_meta("scanned", "1");
    // Ids come from the titles' paths: the pages are asked for those.
    for (const TitleRow& t : index->titles(0, kTitles)) title_ids.push_back(t.id);
  }

  LibraryServerOptions options;
  options.app_folder = root.string();
  options.config_file = (root / "config.dll").string();
  options.folders = {videos.string()};
  options.poster_folder = (root / "posters").string();
  options.rescan_interval = std::chrono::hours(1);
  options.probe_media = false;  // the files are empty: nothing to probe
  LibraryServer server(options);
  const auto listen_start = Clock::now();
  const std::string base = server.start();
  std::printf("start() until listening, index of 10,000 files present: %.1f ms\n",
              ms_since(listen_start));
  std::smatch m;
  std::regex_search(base, m, std::regex(":(\\d+)/"));
  const int port = std::stoi(m[1]);
  get(port, "/");  // warm up

  std::vector<std::string> lookups, homes, titles;
  const auto title_id = [&](int i) {
    return std::to_string(title_ids[static_cast<std::size_t>(i) % title_ids.size()]);
  };
  for (int i = 0; i < 2000; ++i) {
    lookups.push_back("/h.asp?id=" + title_id(i) + "&v=0&v1=" + std::to_string(i % kEpisodes));
  }
  for (int i = 0; i < 300; ++i) homes.push_back(i % 2 ? "/" : "/?p=" + std::to_string(1 + i % 34));
  for (int i = 0; i < 300; ++i) {
    titles.push_back("/title.htm?id=" + title_id(i));
  }
  latency("h.asp", port, lookups);
  latency("home page (30 of 1000 titles)", port, homes);
  latency("title page", port, titles);
  concurrent_latency(port, "/h.asp?id=1&v=0&v1=0", 50, 40);
  std::printf("memory serving the index: VmRSS %s, VmHWM %s\n", status_field("VmRSS:").c_str(),
              status_field("VmHWM:").c_str());
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
