/*
 * Drives a WebKitPane made by WebKitPaneFactory inside a real GTK window, with a real web process
 * behind it, and checks the events the pane reports. WebKitPaneTest puts the pane in a toplevel
 * window, turns each event into one line of log_, and answers before_navigate through cancel_when.
 * Each test loads pages from a FixtureServer or a TempFolder, lets run_until spin the main loop
 * until the wanted entry appears, and then compares the whole log. The helpers send synthetic
 * clicks, count the pop-ups on screen and find web processes through /proc. The last tests use
 * factories directly to check that panes share a web process and recover when it dies or never
 * comes up.
 */
#include "adapters/webkit/webkit_pane.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <gtkmm/widget.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <set>

#include "library/site_pages.h"
#include "library/tv_playlist.h"
#include "parts/lists/list_page.h"
#include "adapters/webkit/webkit_pane_factory.h"
#include "tests/fakes/fake_platform.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/fixture_server.h"
#include "tests/integration/support/loopback_ports.h"
#include "tests/integration/support/main_loop.h"
#include "tests/integration/support/page_script.h"
#include "tests/integration/support/test_media.h"

namespace morvel::testing {
namespace {

using Log = std::vector<std::string>;

// A mouse button pressed and let go over a point of the pane, as the window system sends it.
void click(GtkWidget* widget, double x, double y, guint button) {
  // A press and then a release. Each is handed straight to the widget with gtk_widget_event, not
  // queued, so the view has seen the whole click by the time click() returns.
  for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    // The event keeps its own reference on the GdkWindow, and gdk_event_free drops that reference,
    // so the window is ref'd here.
    event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
    event->button.send_event = TRUE;
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = x;
    event->button.y = y;
    event->button.button = button;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(
                                    gtk_widget_get_display(widget))));
    int left = 0;
    int top = 0;
    // Root coordinates are the widget point shifted by the window's origin on screen. For example,
    // origin (100, 50) with x = 20 gives x_root = 120.
    gdk_window_get_origin(gtk_widget_get_window(widget), &left, &top);
    event->button.x_root = left + x;
    event->button.y_root = top + y;
    gtk_widget_event(widget, event);
    gdk_event_free(event);
  }
}

// Menus and other pop-ups on screen.
int popups_shown() {
  // The returned list is new, but the windows in it are not referenced, so only the list is freed
  // afterwards.
  GList* windows = gtk_window_list_toplevels();
  int shown = 0;
  for (GList* w = windows; w; w = w->next) {
    GtkWindow* window = GTK_WINDOW(w->data);
    // A popup counts only while it is visible, so one that has been created but hidden adds
    // nothing.
    if (gtk_widget_get_visible(GTK_WIDGET(window)) &&
        gtk_window_get_window_type(window) == GTK_WINDOW_POPUP) {
      ++shown;
    }
  }
  g_list_free(windows);
  return shown;
}

// Links of the program's own schemes are stopped, as the program's handlers do.
bool program_link(const std::string& url) {
  return url.find("://") != std::string::npos && url.rfind("http://", 0) != 0 &&
         url.rfind("https://", 0) != 0 && url.rfind("file://", 0) != 0;
}

// Calls init_gtk() when it is constructed, so when used as a member it runs before the members
// declared after it are built.
struct GtkReady {
  GtkReady() { init_gtk(); }
};

// A pane of the factory in a window of its own, its events written to a log.
class WebKitPaneTest : public ::testing::Test {
protected:
  // The body runs after every member is built, so pane_ already exists when its widget goes into
  // the window.
  WebKitPaneTest() {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
    gtk_container_add(GTK_CONTAINER(window_), pane_->widget().gobj());
    gtk_widget_show_all(window_);
    // Each event becomes one log line prefixed with its kind, so a test can check both which
    // events came and their exact order as one Log.
    WebPane::Events events;
    events.before_navigate = [this](const std::string& url, bool& cancel) {
      log_.push_back("before " + url);
      // The answer is written into cancel. The default, program_link, lets web and file pages load
      // and stops the program's own schemes.
      cancel = cancel_when(url);
    };
    events.download_begin = [this] { log_.push_back("begin"); };
    events.download_complete = [this] { log_.push_back("complete"); };
    events.document_complete = [this](const std::string& url) {
      log_.push_back("document " + url);
    };
    events.navigate_error = [this](const std::string& url) { log_.push_back("error " + url); };
    events.new_window = [this] { log_.push_back("new window"); };
    events.context_menu = [this](const std::string& href) { log_.push_back("menu " + href); };
    pane_->set_events(std::move(events));
  }
  ~WebKitPaneTest() override {
    // The pane is destroyed before the window that holds its widget.
    pane_.reset();
    gtk_widget_destroy(window_);
  }

  bool logged(const std::string& entry) {
    // True as soon as the entry appears anywhere in the log, including one already there before
    // the call. False only if run_until gives up.
    return run_until([&] { return std::count(log_.begin(), log_.end(), entry) > 0; });
  }
  // Runs the JavaScript text in the view and returns its result as a string.
  std::string script(const std::string& text) { return run_script(pane_->view(), text); }
  GtkWidget* view_widget() { return GTK_WIDGET(pane_->view()); }

  std::function<bool(const std::string&)> cancel_when = program_link;
  // Declared before factory_ and pane_, so GTK is initialised before they are built.
  GtkReady gtk_;
  FakeShellLauncher shell_;
  WebKitPaneFactory factory_{shell_};
  std::unique_ptr<WebKitPane> pane_ = factory_.create();
  GtkWidget* window_ = nullptr;
  Log log_;
};

TEST_F(WebKitPaneTest, ScriptLinkOfAServerPageArrivesRawAndCancellingKeepsThePage) {
  FixtureServer server;
  server.reply("index.htm",
               "<html><head><title>catalog</title></head><body>catalog<script>"
               "window.onload = function () { location.href = 'rodorad://12-0-3-%u4E2D%u6587'; };"
               "</script></body></html>",
               "text/html; charset=utf-8");
  server.reply("search.htm", "search", "text/html");
  const std::string page = server.base_url() + "index.htm";
  const std::string next = server.base_url() + "search.htm";
  pane_->load(page);
  // The script's link reaches before_navigate exactly as written, escapes intact, and program_link
  // cancels it.
  ASSERT_TRUE(logged("before rodorad://12-0-3-%u4E2D%u6587"));
  // The cancelled navigation leaves the first page in place: its address and title still read
  // back.
  EXPECT_EQ(script("location.href + ' ' + document.title"), page + " catalog");
  EXPECT_EQ(pane_->location(), page);
  // A link let through would start loading (and fail) before the next page shows.
  pane_->load(next);
  ASSERT_TRUE(logged("document " + next));
  // Only the two loaded pages get begin, complete and document. The cancelled link gets no event
  // beyond its own before line.
  EXPECT_EQ(log_, (Log{"before " + page, "begin", "complete", "document " + page,
                       "before rodorad://12-0-3-%u4E2D%u6587", "before " + next, "begin",
                       "complete", "document " + next}));
}

TEST_F(WebKitPaneTest, ProgramLinksReachTheHandlerByteForByteAfterNavigateReturns) {
  const std::vector<std::string> links = {
      "dadavu://qvod&&&http%3A//x/a.mp4&&&%u4E2D&&&第4集&&&12&&&0&&&3",
      "rodorad://12-0-3-中文 x",  // not an address WebKit can parse
      "open://3",
      "delk://3/",
  };
  // All links are queued before the main loop runs. The next check shows that none of them reached
  // the handler from inside load().
  for (const auto& link : links) pane_->load(link);
  EXPECT_TRUE(log_.empty());
  // Once the loop runs, each link arrives once, in load order, byte for byte, including the one
  // WebKit cannot parse as an address.
  ASSERT_TRUE(run_until([&] { return log_.size() == links.size(); }));
  Log expected;
  for (const auto& link : links) expected.push_back("before " + link);
  EXPECT_EQ(log_, expected);
}

// A pane closed while its navigations wait (a floating window closed at once)
// must never run them: they belonged to a pane that is gone.
TEST_F(WebKitPaneTest, APaneClosedWithNavigationsWaitingRunsNoneOfThem) {
  pane_->load("open://3");
  pane_->load("delk://4");
  pane_.reset();
  // Spins the loop for 300 ms on a condition that never holds, which gives any queued navigation
  // time to run if it were still queued.
  run_until([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(log_.empty());
}

TEST_F(WebKitPaneTest, LinksLetThroughPassTheHandlerOnceAndFailuresNameTheAddress) {
  // Every link is let through here, so each one really starts loading in WebKit and then fails.
  cancel_when = [](const std::string&) { return false; };
  const std::string refused = "http://127.0.0.1:" + std::to_string(refused_port()) + "/c.htm";
  FixtureServer server;
  server.reply("busy.htm", "<p>try later</p>", "text/html", 503);
  const std::string missing = server.base_url() + "missing.htm";   // 404
  const std::string busy = server.base_url() + "busy.htm";
  const struct {
    std::string link;
    std::string failed;  // as WebKit names it
  } cases[] = {
      {"devur://5", "devur://5"},
      {"dadavu://qvod&&&第4集", "dadavu://qvod&&&%E7%AC%AC4%E9%9B%86"},
      {refused, refused},
      {missing, missing},   // an HTTP error reply is a failed load too
      {busy, busy},
  };
  for (const auto& c : cases) {
    log_.clear();
    pane_->load(c.link);
    ASSERT_TRUE(logged("complete")) << c.link;
    // Each failure gives before, begin, an error naming the address, then complete, and never a
    // document event.
    EXPECT_EQ(log_, (Log{"before " + c.link, "begin", "error " + c.failed, "complete"}));
  }
  // The pane goes on working.
  server.reply("tv/list.htm", "<p>tv</p>", "text/html");
  const std::string page = server.base_url() + "tv/list.htm";
  log_.clear();
  pane_->load(page);
  ASSERT_TRUE(logged("document " + page));
  EXPECT_EQ(log_, (Log{"before " + page, "begin", "complete", "document " + page}));
}

// A server that takes the connection and sends nothing: the page has failed
// once kAnswerSeconds pass, as a refused one has, and the pane goes on working.
TEST_F(WebKitPaneTest, APageWhoseServerStaysSilentFailsToLoad) {
  cancel_when = [](const std::string&) { return false; };
  FixtureServer server;
  // The root path only answers after five minutes, far longer than the pane waits for an answer,
  // so the load ends as a failure.
  server.reply_after(std::chrono::minutes(5), "", "<p>late</p>");
  server.reply("ok.htm", "<p>ok</p>", "text/html");
  const std::string silent = server.base_url();
  pane_->load(silent);
  ASSERT_TRUE(logged("complete"));
  EXPECT_EQ(log_, (Log{"before " + silent, "begin", "error " + silent, "complete"}));
  log_.clear();
  const std::string page = server.base_url() + "ok.htm";
  pane_->load(page);
  EXPECT_TRUE(logged("document " + page));
}

// A TV channel's page plays its H.264 stream as soon as it shows: the media
// stack has the decoder and no click on the video's control is needed.
TEST_F(WebKitPaneTest, AnH264ChannelPlaysAsSoonAsItsPageShows) {
  cancel_when = [](const std::string&) { return false; };
  TempFolder dir;
  ASSERT_TRUE(make_clip(dir.file("channel.mp4"), 20));
  FixtureServer server;
  server.serve_file("channel.mp4", dir.file("channel.mp4"));
  server.reply("tv/zevuvo.htm?0",
               tv_channel_page(TvChannel{"Channel One", server.base_url() + "channel.mp4"}),
               "text/html; charset=utf-8");
  pane_->load(server.base_url() + "tv/zevuvo.htm?0");
  ASSERT_TRUE(logged("document " + server.base_url() + "tv/zevuvo.htm?0"));
  // The video counts as playing once it has a frame width, is past half a second and is not
  // paused. The expression returns a string so it can be compared with "true".
  const std::string playing =
      "(function(){var v=document.querySelector('video');"
      "return String(!!v && v.videoWidth > 0 && v.currentTime > 0.5 && !v.paused);})()";
  // On failure, the message shows the video's width, current time, paused flag and error code.
  EXPECT_TRUE(run_until([&] { return script(playing) == "true"; }))
      << script("(function(){var v=document.querySelector('video');return v.videoWidth+' '+"
                "v.currentTime+' '+v.paused+' '+(v.error&&v.error.code);})()");
}

// A dead channel (its server refuses, or answers with an error) says in its
// pane that it cannot be played, instead of a black pane with no word.
TEST_F(WebKitPaneTest, ADeadChannelSaysItCannotBePlayed) {
  cancel_when = [](const std::string&) { return false; };
  FixtureServer server;
  const std::string addresses[] = {
      "http://127.0.0.1:" + std::to_string(refused_port()) + "/live.ts",
      server.base_url() + "gone.ts",   // 404
  };
  for (const std::string& address : addresses) {
    // &address - addresses is the index of the current element, 0 then 1, so each channel gets its
    // own page path and its own load.
    const std::string path = "tv/zevuvo.htm?" + std::to_string(&address - addresses);
    server.reply(path, tv_channel_page(TvChannel{"频道 一", address}), "text/html; charset=utf-8");
    pane_->load(server.base_url() + path);
    ASSERT_TRUE(logged("document " + server.base_url() + path));
    // Gives the text of element f only while it is displayed, and an empty string otherwise, so a
    // hidden message does not count.
    const std::string said =
        "(function(){var f=document.getElementById('f');"
        "return f && getComputedStyle(f).display != 'none' ? f.innerText : '';})()";
    EXPECT_TRUE(run_until([&] { return script(said).find("无法播放") != std::string::npos; }))
        << address << ": " << script(said);
    EXPECT_NE(script(said).find("频道 一"), std::string::npos);
    // The video element v is hidden once the channel has failed.
    EXPECT_EQ(script("getComputedStyle(document.getElementById('v')).display"), "none");
  }
}

TEST_F(WebKitPaneTest, LinksAndFramesOfALocalPageArriveAsThePageWroteThem) {
  const std::vector<std::string> links = {
      "open://3",
      "delk://3/",
      "rodorad://12-0-3-%u4E2D%u6587",
      "dadavu://qvod&&&http%3A//x/a.mp4&&&%u4E2D&&&第4集&&&12&&&0&&&3",
      "dadavu://qvod&&&http%3A//x/a.mp4&&&第4集 高清&&&12&&&0",
      "rodorad://12-0-3-中文 x",
      "devur://5",
  };
  // The iframe's source is also reported to before_navigate, right after the page's own address.
  std::string html = "<html><body><iframe src='open://7'></iframe>";
  for (const auto& link : links) html += "<a href=\"" + link + "\">x</a>";
  // When the page loads, every link is clicked in document order, which is the order of the links
  // vector.
  html +=
      "<script>window.onload = function () {"
      " document.querySelectorAll('a').forEach(function (a) { a.click(); }); };"
      "</script></body></html>";
  TempFolder folder;
  folder.write("links.htm", html);
  pane_->load(folder.file("links.htm"));
  // The last link's entry shows that every click has been seen.
  ASSERT_TRUE(logged("before " + links.back()));
  Log before;
  for (const auto& entry : log_) {
    // Keeps only the addresses from before lines. "before " is 7 characters long, so substr(7)
    // leaves the address.
    if (entry.rfind("before ", 0) == 0) before.push_back(entry.substr(7));
  }
  Log expected = {folder.file("links.htm"), "open://7"};
  expected.insert(expected.end(), links.begin(), links.end());
  EXPECT_EQ(before, expected);
}

TEST_F(WebKitPaneTest, TheProgramsListPageReadsAsUtf8WithItsImageAndLinks) {
  TempFolder folder;
  folder.write("date.dat", "12|%u4E2D%u6587%20Title|n|a|0|0|0\r\n");
  // ListPages writes its pages into the folder and shows them in the pane given here.
  ListPages pages(folder.path());
  pages.set_panes(pane_.get(), nullptr);
  ASSERT_TRUE(pages.list_page(kNetList));
  ASSERT_TRUE(logged("document file://" + folder.file("c.htm")));
  // Checks three things: the page is read as UTF-8, the link's title comes from the record's name
  // field, and the image has loaded with a natural width of 11.
  EXPECT_EQ(script("document.characterSet + ' ' + document.querySelector('a').title + ' ' +"
                   " document.querySelector('img').naturalWidth"),
            "UTF-8 中文 Title 11");
  // Clicking the page's links must bring the program's own links to the handler.
  script("document.querySelectorAll('a').forEach(function (a) { a.click(); }); ''");
  ASSERT_TRUE(logged("before delk://1"));
  EXPECT_TRUE(logged("before open://1"));
}

TEST_F(WebKitPaneTest, RightClickRaisesTheProgramsMenuWithTheLinkAndNoOther) {
  pane_->write_document(
      "<body style='margin:0'><a href='dadavu://qvod&&&第4集'"
      " style='display:block;width:100px;height:100px'>x</a></body>");
  // write_document reports about:blank as the address of the written document.
  ASSERT_TRUE(logged("document about:blank"));
  // Button 3 at (20, 20) falls inside the 100×100 link, because the body has no margin.
  click(view_widget(), 20, 20, 3);
  ASSERT_TRUE(logged("menu dadavu://qvod&&&第4集"));
  // Nothing is under (200, 200), so the menu event carries an empty href.
  click(view_widget(), 200, 200, 3);
  ASSERT_TRUE(logged("menu "));
  // WebKit's own context menu never shows; the program's menu event is the only result.
  EXPECT_EQ(popups_shown(), 0);
  EXPECT_EQ(log_, (Log{"begin", "complete", "document about:blank", "menu dadavu://qvod&&&第4集",
                       "menu "}));
}

TEST_F(WebKitPaneTest, WindowsPagesOpenRaiseNewWindowAndOnlyWebAddressesLeave) {
  pane_->write_document("<p>ad</p>");
  ASSERT_TRUE(logged("document about:blank"));
  // Each window.open raises new_window. Only the http address is passed to the shell launcher; the
  // program link is not.
  script("window.open('http://127.0.0.1:9/pop.htm'); 'opened'");
  script("window.open('rodorad://12-0-3'); 'opened'");
  ASSERT_TRUE(run_until([&] { return std::count(log_.begin(), log_.end(), "new window") == 2; }));
  EXPECT_EQ(shell_.opened, (std::vector<std::string>{"http://127.0.0.1:9/pop.htm"}));
  // The page that opened the windows keeps its content.
  EXPECT_EQ(script("document.body.textContent"), "ad");
}

TEST_F(WebKitPaneTest, ASilentPaneShowsNoScriptDialogs) {
  // When silent, alert returns at once, confirm gives false and prompt gives null, all without a
  // dialog. The title then becomes "after false null".
  pane_->set_silent(true);
  pane_->write_document(
      "<script>alert('a'); var c = confirm('b'); var p = prompt('c');"
      " document.title = 'after ' + c + ' ' + p;</script>");
  EXPECT_TRUE(run_until([&] {
    // The title stays null until the script sets it, so it is checked before it is turned into a
    // string.
    const char* title = webkit_web_view_get_title(pane_->view());
    return title && std::string(title) == "after false null";
  }));
}

TEST_F(WebKitPaneTest, BodySizeStyleAndClipboardActOnTheWrittenDocument) {
  // As the program starts a pane: a blank page, at once written over.
  pane_->load("about:blank");
  pane_->write_document(
      "<body style='margin:0'><div style='width:500px;height:700px'>"
      "<input id=a value='第4集'><input id=b></div></body>");
  // Waits until the written document has replaced the blank one.
  ASSERT_TRUE(run_until([&] { return script("document.getElementById('a') !== null") == "true"; }));
  std::vector<int> size;
  // The size comes back through a callback, so the loop runs until size has been filled.
  pane_->body_scroll_size([&](int width, int height) { size = {width, height}; });
  ASSERT_TRUE(run_until([&] { return !size.empty(); }));
  // 500×700 is the size of the div, because the body has no margin.
  EXPECT_EQ(size, (std::vector<int>{500, 700}));

  pane_->set_body_style("overflow", "hidden");
  EXPECT_EQ(script("document.body.style.overflow"), "hidden");

  // Select the first input, copy, focus the second input, then paste. The pasted value arrives
  // later through the clipboard, which is why the check waits.
  script("document.getElementById('a').select(); ''");
  pane_->copy_selection();
  script("document.getElementById('b').focus(); ''");
  pane_->paste();
  EXPECT_TRUE(run_until([&] { return script("document.getElementById('b').value") == "第4集"; }));
}

TEST_F(WebKitPaneTest, HistoryMovesBetweenPagesAndReloadAsksNothing) {
  FixtureServer server;
  server.reply("a.htm", "a", "text/html");
  server.reply("b.htm", "b", "text/html");
  const std::string a = server.base_url() + "a.htm";
  const std::string b = server.base_url() + "b.htm";
  pane_->load(a);
  ASSERT_TRUE(logged("document " + a));
  pane_->load(b);
  ASSERT_TRUE(logged("document " + b));
  // Only events after this point are compared, so history moves are judged on their own.
  log_.clear();
  pane_->go_back();
  ASSERT_TRUE(logged("document " + a));
  EXPECT_EQ(pane_->location(), a);
  pane_->go_forward();
  ASSERT_TRUE(logged("document " + b));
  log_.clear();
  pane_->reload();
  ASSERT_TRUE(logged("document " + b));
  // A reload gives begin, complete and document, with no before line, and nothing waits for an
  // answer.
  EXPECT_EQ(log_, (Log{"begin", "complete", "document " + b}));
}

// Web processes started by this test process.
std::set<int> web_processes() {
  std::set<int> pids;
  DIR* proc = opendir("/proc");
  // Entries that are not processes have no stat file or fail to parse, and are skipped.
  while (dirent* entry = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    int pid = 0;
    int parent = 0;
    std::string name;
    char state = 0;
    // Only direct children of this test process count.
    if (stat >> pid >> name >> state >> parent && parent == getpid() &&
        name == "(WebKitWebProces)") {
      pids.insert(pid);
    }
  }
  closedir(proc);
  return pids;
}

TEST(WebKitPaneFactory, PanesOfOneFactoryShareOneWebProcess) {
  init_gtk();
  FixtureServer server;
  server.reply("index.htm", "<p>catalog</p>", "text/html");
  TempFolder folder;
  folder.write("c.htm", "<p>list</p>");
  // Web processes that already exist are set aside, so only those started by this factory are
  // counted.
  const std::set<int> before = web_processes();
  FakeShellLauncher shell;
  WebKitPaneFactory factory(shell);
  auto catalog = factory.create();
  auto list = factory.create();
  int loaded = 0;
  WebPane::Events events;
  events.document_complete = [&](const std::string&) { ++loaded; };
  catalog->set_events(events);
  list->set_events(events);
  catalog->load(server.base_url() + "index.htm");
  list->load(folder.file("c.htm"));
  ASSERT_TRUE(run_until([&] { return loaded == 2; }));
  std::set<int> started;
  for (const int pid : web_processes()) {
    if (!before.count(pid)) started.insert(pid);
  }
  // Two panes and two loads still give exactly one new web process.
  EXPECT_EQ(started.size(), 1u);
}

TEST(WebKitPaneFactory, PanesComeBackWhenTheirWebProcessDies) {
  init_gtk();
  FixtureServer server;
  server.reply("index.htm", "<p>catalog</p>", "text/html");
  const std::set<int> before = web_processes();
  FakeShellLauncher shell;
  WebKitPaneFactory factory(shell);
  auto pane = factory.create();
  int loaded = 0;
  WebPane::Events events;
  events.document_complete = [&](const std::string&) { ++loaded; };
  pane->set_events(events);
  pane->load(server.base_url() + "index.htm");
  ASSERT_TRUE(run_until([&] { return loaded == 1; }));
  for (const int pid : web_processes()) {
    // Kills every web process started since before, as a crash would.
    if (!before.count(pid)) kill(pid, SIGKILL);
  }
  // The pane loads its page again by itself, which gives a second document event at the same
  // address.
  EXPECT_TRUE(run_until([&] { return loaded == 2; })) << "the page was not loaded again";
  EXPECT_EQ(pane->location(), server.base_url() + "index.htm");
}

// Seen under load: the first page was asked for and no web process ever came
// up for it. Here the web process is held (stopped) before it can answer.
TEST(WebKitPaneFactory, ABrowserWhoseWebProcessNeverComesUpIsMadeAgain) {
  init_gtk();
  FixtureServer server;
  server.reply("index.htm", "<p>catalog</p>", "text/html");
  const std::set<int> before = web_processes();
  FakeShellLauncher shell;
  WebKitPaneFactory factory(shell);
  auto pane = factory.create();
  std::vector<std::string> loaded;
  WebPane::Events events;
  events.document_complete = [&](const std::string& url) { loaded.push_back(url); };
  pane->set_events(events);
  const std::string page = server.base_url() + "index.htm";
  pane->load(page);
  std::set<int> held;
  ASSERT_TRUE(run_until([&] {
    for (const int pid : web_processes()) {
      // Each new web process is stopped with SIGSTOP as soon as it appears, so it never answers
      // the first load.
      if (!before.count(pid) && kill(pid, SIGSTOP) == 0) held.insert(pid);
    }
    return !held.empty();
  }));
  // Within 20 seconds the pane must have made its browser again and loaded the page exactly once.
  EXPECT_TRUE(run_until([&] { return !loaded.empty(); }, std::chrono::seconds(20)))
      << "the pane was left loading";
  EXPECT_EQ(loaded, std::vector<std::string>{page});
  EXPECT_EQ(pane->location(), page);
  // The held processes are killed so they do not outlive the test.
  for (const int pid : held) kill(pid, SIGKILL);
}

}  // namespace
}  // namespace morvel::testing
