#include "platform/linux/soup_fetcher.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <thread>

#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/loopback_ports.h"

namespace morvel::testing {
namespace {

std::string gb18030(const std::string& utf8) {
  gsize size = 0;
  gchar* bytes = g_convert(utf8.data(), static_cast<gssize>(utf8.size()), "GB18030", "UTF-8",
                           nullptr, &size, nullptr);
  std::string out(bytes, size);
  g_free(bytes);
  return out;
}

TEST(SoupFetcher, ReturnsTheBodyAsUtf8OrNothingForAFailure) {
  FixtureServer server;
  server.reply("h.asp?id=12&v=0&v1=3", gb18030("第3集$qvod://x/a.mp4$qvod"),
               "text/plain; charset=gb2312");
  server.reply("lib/gun.txt", "滚动||公告", "text/plain");
  server.reply("lib/busy.txt", "稍后再试", "text/plain", 503);
  server.reply("lib/huge.txt", std::string(5 << 20, 'x'), "text/plain");
  server.reply("lib/large.txt", std::string(3 << 20, 'y'), "text/plain");
  const std::string refused = "http://127.0.0.1:" + std::to_string(refused_port()) + "/h.asp";
  const struct {
    std::string url;
    std::string text;
  } cases[] = {
      {server.base_url() + "h.asp?id=12&v=0&v1=3", "第3集$qvod://x/a.mp4$qvod"},  // GB18030
      {server.base_url() + "lib/gun.txt", "滚动||公告"},                        // UTF-8
      {server.base_url() + "lib/none.txt", ""},                                 // 404
      {server.base_url() + "lib/busy.txt", ""},                                 // 503 with a body
      {server.base_url() + "lib/huge.txt", ""},                  // no text of the server's
      {server.base_url() + "lib/large.txt", std::string(3 << 20, 'y')},
      {refused, ""},
      {"not an address", ""},
  };
  SoupFetcher fetcher;
  for (const auto& c : cases) {
    EXPECT_EQ(fetcher.OpenURL(c.url), c.text) << c.url;
    EXPECT_FALSE(fetcher.StillExecuting());
  }
}

TEST(SoupFetcher, GivesUpOnASilentServerWithoutRunningTheWindowsEvents) {
  SilentServer silent;
  bool window_event_ran = false;
  const guint idle = g_idle_add(
      [](gpointer ran) -> gboolean {
        *static_cast<bool*>(ran) = true;
        return G_SOURCE_REMOVE;
      },
      &window_event_ran);
  SoupFetcher fetcher(std::chrono::milliseconds(300));
  EXPECT_EQ(fetcher.OpenURL(silent.base_url() + "h.asp?id=1"), "");
  EXPECT_TRUE(silent.contacted());
  EXPECT_FALSE(fetcher.StillExecuting());
  EXPECT_FALSE(window_event_ran);
  g_source_remove(idle);
}

// Without a working Cancel this fetch waits for its hour-long time-out and
// the test runner stops it.
TEST(SoupFetcher, CancelEndsTheRunningRequest) {
  SilentServer silent;
  SoupFetcher fetcher(std::chrono::hours(1));
  bool executing_when_cancelled = false;
  std::thread canceller([&] {
    while (!silent.contacted()) std::this_thread::yield();
    executing_when_cancelled = fetcher.StillExecuting();
    fetcher.Cancel();
  });
  EXPECT_EQ(fetcher.OpenURL(silent.base_url() + "lib/tan.txt"), "");
  canceller.join();
  EXPECT_TRUE(executing_when_cancelled);
  EXPECT_FALSE(fetcher.StillExecuting());
}

}  // namespace
}  // namespace morvel::testing
