// Measures the progress kept by the library server: the cost of one report
// (the time from the request to the reply on loopback, and the bytes each
// way), the same per report inside a batch, and the replay of a queue of
// 1,000 reports (filling the queue file report by report, then sending it in
// batches as the window does). Not a test: bench/progress.sh runs it and
// docs/benchmarks.md holds the figures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/progress_report.h"
#include "library/library_index.h"
#include "server/library_server.h"
#include "parts/playback/progress_queue.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Exchange {
  std::string reply;
  std::size_t sent = 0;
};

Exchange post(int port, const std::string& body) {
  Exchange e;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    const std::string text = "POST /progress HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(port) +
                             "\r\nX-Morvel-Client: 1\r\nContent-Type: text/plain; charset=utf-8"
                             "\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body;
    e.sent = text.size();
    if (write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
      char buf[65536];
      ssize_t n;
      while ((n = read(fd, buf, sizeof buf)) > 0) e.reply.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return e;
}

void summary(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-40s median %.3f ms, p99 %.3f ms (%zu)\n", what, times[times.size() / 2],
              times[times.size() * 99 / 100], times.size());
}

}  // namespace

int main() {
  using namespace morvel;
  const fs::path root = fs::temp_directory_path() / ("morvel-bench-" + std::to_string(getpid()));
  constexpr int kTitles = 100, kEpisodes = 10, kReports = 1000;
  std::vector<int> episodes;
  for (int t = 0; t < kTitles; ++t) {
    const fs::path folder = root / "videos" / ("剧集 " + std::to_string(t));
    fs::create_directories(folder);
    for (int e = 1; e <= kEpisodes; ++e) {
      const fs::path file = folder / ("第" + std::to_string(e) + "集.mp4");
      std::ofstream(file) << "x";
      episodes.push_back(stable_id(file.string()));
    }
  }
  LibraryServerOptions options;
  options.app_folder = root.string();
  options.config_file = (root / "config.dll").string();
  options.folders = {(root / "videos").string()};
  options.poster_folder = (root / "posters").string();
  options.probe_media = false;
  LibraryServer server(options);
  std::smatch m;
  const std::string base = server.start();
  std::regex_search(base, m, std::regex(":(\\d+)/"));
  const int port = std::stoi(m[1]);

  // One report a request, each to another episode (every one a row written).
  std::vector<double> times;
  std::size_t sent = 0, received = 0;
  for (int i = 0; i < kReports; ++i) {
    const std::string body =
        report_line(ProgressReport{episodes[static_cast<std::size_t>(i)], 600 + i, 1440,
                                   ProgressEvent::Playing, 0}) + "\n";
    const auto start = Clock::now();
    const Exchange e = post(port, body);
    times.push_back(ms_since(start));
    sent += e.sent;
    received += e.reply.size();
    if (e.reply.find(" 200 ") != 8) std::fprintf(stderr, "unexpected reply: %s\n", e.reply.c_str());
  }
  summary("one report a request", times);
  std::printf("bytes a report request: %zu sent, %zu received\n", sent / kReports,
              received / kReports);

  // The window's queue: 1,000 reports made while the server was away (the
  // file replaced at each), then sent oldest first, 200 a request.
  const std::string file = (root / "progress.queue").string();
  ProgressQueue queue(file);
  const auto fill = Clock::now();
  for (int i = 0; i < kReports; ++i) {
    queue.add(QueuedReport{base, 1000 + i,
                           ProgressReport{episodes[static_cast<std::size_t>(i)], 900 + i, 1440,
                                          ProgressEvent::Paused, 0}});
  }
  const double fill_ms = ms_since(fill);
  std::printf("queue of %d reports: filled in %.1f ms (%.3f ms a report), file %ju bytes\n",
              kReports, fill_ms, fill_ms / kReports,
              static_cast<std::uintmax_t>(fs::file_size(file)));
  const auto replay = Clock::now();
  int requests = 0;
  std::size_t replay_bytes = 0;
  while (!queue.empty()) {
    const auto batch = queue.front(200);
    const Exchange e = post(port, batch_body(batch, 100000));
    replay_bytes += e.sent;
    ++requests;
    if (e.reply.find(" 200 ") != 8) {
      std::fprintf(stderr, "unexpected reply: %s\n", e.reply.c_str());
      break;
    }
    queue.drop_front(batch.size());
  }
  const double replay_ms = ms_since(replay);
  std::printf("replay of %d reports: %.1f ms in %d requests (%.3f ms a report), %zu bytes sent\n",
              kReports, replay_ms, requests, replay_ms / kReports, replay_bytes);
  fs::remove_all(root);
  return 0;
}
