// The window's stall while it stores a position, a new item or a deletion in
// a history file far longer than its page (1.1 million records, about
// 100 MB, as another program or an old copy may leave it): each operation
// runs on the window's thread, so its time is the stall. Not a test:
// bench/list_store.sh runs it and docs/benchmarks.md holds the figures.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "parts/lists/list_files.h"
#include "parts/lists/list_page.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kRecords = 1'100'000;

void write_huge_list(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int id = 1; id <= kRecords; ++id) {
    out << id << "|某部很长的电视剧标题|第" << id % 40 + 1 << "集|http://127.0.0.1:8660/qvod/"
        << 100000000 + id << "/" << 200000000 + id << ".mp4|0|" << id % 40 << "|" << id % 3000
        << "\r\n";
  }
}

void time_it(const char* what, const std::string& path, const std::function<bool()>& run) {
  write_huge_list(path);
  const auto size = fs::file_size(path);
  const auto start = Clock::now();
  const bool done = run();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%-28s %8.1f ms  (file %.1f MB before, %.1f KB after)%s\n", what, ms,
              static_cast<double>(size) / 1e6, static_cast<double>(fs::file_size(path)) / 1e3,
              done ? "" : "  FAILED");
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("morvel-list-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  morvel::ListPages pages(dir.string());
  morvel::ListFiles lists(dir.string(), pages);
  const std::string path = (dir / "date.dat").string();
  time_it("position stored (Stop)", path, [&] { return lists.net_pos(2, 1234); });
  time_it("item added (open)", path, [&] {
    return lists.net_add(7, "标题", "第1集", "http://127.0.0.1:8660/qvod/1/2.mp4", 0, 0, 0);
  });
  time_it("row deleted", path, [&] { return lists.list_del("date.dat", 3); });
  fs::remove_all(dir);
}
