#include <gtest/gtest.h>
#include <gtkmm/box.h>
#include <gtkmm/window.h>
#include <webkit2/webkit2.h>

#include "common/js_escape.h"
#include "parts/panes/pane_roster.h"
#include "adapters/linux/soup_fetcher.h"
#include "adapters/webkit/webkit_pane_factory.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/window_harness.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/page_script.h"

namespace morvel::testing {
namespace {

// The link protocol with real panes, a real fetcher and the loopback content
// server; the player and the other parts are fakes.
struct GtkReady {
  GtkReady() { init_gtk(); }
};

class LinkProtocolE2E : public ::testing::Test, private GtkReady {
protected:
  LinkProtocolE2E() {
    for (int n : {1, 3, 5}) {
      real[n] = factory.create();
      box.add(real[n]->widget());
      h.web_panes[static_cast<std::size_t>(n)] = real[n].get();
    }
    // Panes this test does not show stay out of the way.
    for (int n : {2, 4, 6, 7, 8, 9, 10, 11}) h.web_panes[static_cast<std::size_t>(n)] = nullptr;
    h.pages.set_panes(real[3].get(), nullptr);
    window.add(box);
    window.set_default_size(600, 400);
    window.show_all();
    h.server = server.base_url();
    roster.connect();
  }

  WindowHarness h;
  FixtureServer server;
  SoupFetcher fetcher{std::chrono::seconds(10)};
  FakeShellLauncher shell;
  WebKitPaneFactory factory{shell};
  std::unique_ptr<WebKitPane> real[12];
  Gtk::Window window;
  Gtk::Box box{Gtk::ORIENTATION_VERTICAL};
  PaneRoster roster{roster_deps(h, h.rec, h.rec, &fetcher)};
};

TEST_F(LinkProtocolE2E, ACatalogLinkLooksTheEpisodeUpAndPlaysItsAddress) {
  const std::string address = server.base_url() + "media/第3集.mp4";
  server.reply("h.asp?id=12&v=0&v1=3", "第3集$" + address + "$qvod");
  server.reply("catalog.htm",
               "<html><body><script>"
               "setTimeout(function(){location.href='rodorad://12-0-3-%u4E2D%u6587';},50);"
               "</script></body></html>",
               "text/html; charset=utf-8");
  real[1]->load(server.base_url() + "catalog.htm");

  ASSERT_TRUE(run_until([&] { return h.player.url() == address; }))
      << "the player never got the address; requests: " << server.requests().size();
  const auto requests = server.requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "h.asp?id=12&v=0&v1=3"), requests.end());
  EXPECT_EQ(h.player.calls.back(), "play");
  // The play link reached its handler as the program built it: the name as
  // received, the title as the page wrote it, the address escaped.
  EXPECT_EQ(h.lists.list_line(kNetList, 1),
            "12|%u4E2D%u6587|第3集|" + js_escape(address) + "|0|3|0");
  EXPECT_EQ(h.playback.now_playing.name(), "中文-第3集");
}

TEST_F(LinkProtocolE2E, ClickingARowOfTheTaskPageOpensThatLine) {
  h.dir.write(kNetList,
              "5|A|n|qvod%3A//x/a.mkv|0|1|10\r\n"
              "7|%u7B2C%u4E8C|n|qvod%3A//x/b.mkv|0|2|30\r\n");
  ASSERT_TRUE(h.pages.list_page(kNetList));
  ASSERT_TRUE(run_until([&] {
    return run_script(real[3]->view(), "document.links.length") == "4";
  }));
  run_script(real[3]->view(), "document.querySelector('a[href=\"open://2\"]').click()");
  ASSERT_TRUE(run_until([&] { return h.player.url() == "qvod://x/b.mkv"; }));
  EXPECT_EQ(h.playback.resume_pos, 30);
  EXPECT_EQ(h.playback.item_key, "7");
}

// A catalog page that follows a link of the program's as soon as it loads.
std::string page_following(const std::string& link) {
  return "<html><body><script>setTimeout(function(){location.href='" + link +
         "';},50);</script></body></html>";
}

int lookups(const FixtureServer& server) {
  int n = 0;
  for (const auto& r : server.requests()) n += r.rfind("h.asp", 0) == 0 ? 1 : 0;
  return n;
}

TEST_F(LinkProtocolE2E, AReplyThatNamesALookupAgainIsAskedOnce) {
  // Its kind holds a lookup link: the play link built from it is one too.
  server.reply("h.asp?id=0&v=0&v1=0", "n0$x$rodorad://0-0-0-x");
  server.reply("catalog.htm", page_following("rodorad://0-0-0-x"), "text/html");
  real[1]->load(server.base_url() + "catalog.htm");
  ASSERT_TRUE(run_until([&] { return lookups(server) >= 1; }));
  // Time for a loop to show; the program sent thousands a second before.
  run_until([] { return false; }, std::chrono::seconds(2));
  EXPECT_EQ(lookups(server), 1);
  EXPECT_TRUE(h.player.calls.empty());
}

TEST_F(LinkProtocolE2E, TheWindowLivesWhileASlowServerIsAskedAndThenPlays) {
  const std::string address = server.base_url() + "media/slow.mp4";
  server.reply_after(std::chrono::seconds(5), "h.asp?id=12&v=0&v1=3", "第3集$" + address + "$qvod");
  server.reply("catalog.htm", page_following("rodorad://12-0-3-abc"), "text/html");
  int ticks = 0;
  const guint timer = g_timeout_add(
      100,
      [](gpointer count) -> gboolean {
        ++*static_cast<int*>(count);
        return G_SOURCE_CONTINUE;
      },
      &ticks);
  real[1]->load(server.base_url() + "catalog.htm");
  ASSERT_TRUE(run_until([&] { return lookups(server) == 1; }));
  // The handler has returned: the user is told, the window's timers run.
  EXPECT_EQ(shown(h.status), "正在搜索资源，请稍后");
  EXPECT_TRUE(h.player.url().empty());
  const int ticks_at_request = ticks;
  ASSERT_TRUE(run_until([&] { return h.player.url() == address; }));
  g_source_remove(timer);
  EXPECT_GT(ticks - ticks_at_request, 10) << "the window's loop stood still while waiting";
  EXPECT_EQ(h.player.calls.back(), "play");
}

TEST_F(LinkProtocolE2E, ACatalogHomeAnsweredWithAnErrorShowsTheErrorBox) {
  // The server has no home page: it answers 404.
  real[1]->load(server.base_url());
  ASSERT_TRUE(run_until([&] { return h.pane_state.catalog_failed; }));
  h.show_state();
  EXPECT_TRUE(h.ui.catalog_loading.visible);
  EXPECT_FALSE(h.ui.catalog_box.visible);
  EXPECT_EQ(h.ui.loading_picture.picture, "load_error");
}

}  // namespace
}  // namespace morvel::testing
