// Times what a user sees on an X display, from X events rather than polling:
// a program's window being mapped (MapNotify) and a colour appearing on screen
// (XDamage, then a grab of the damaged parts only). Optionally starts the
// program itself, clicks at a point, presses a key (to the focused window) or
// writes a line to a Unix socket (mpv's IPC) at the moment the clock starts.
//
//   x_watch [--map] [--colour RRGGBB] [--click X,Y] [--key KEYSYM] [--ipc SOCKET TEXT]
//           [--timeout MS] [--tolerance N]
//           [-- command...]
//   x_watch --find-bar RRGGBB        the longest horizontal band of that colour
//   x_watch --updates SECONDS        screen updates over that time: "updates PER_S MPIXEL_EACH"
//
// Prints "start EPOCH_MS", "pid N" for a started command, then "map MS CPU_MS" (CPU of the
// command and all its descendants up to the map) and "picture MS", or
// "timeout". Leaves the command running.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb parse_rgb(const char* text) {
  const long v = std::strtol(text, nullptr, 16);
  return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
          static_cast<int>(v & 0xFF)};
}

// How far a channel may be from the colour looked for (--tolerance; 32 by
// default, for scaled video; a page's flat colour is exact).
int tolerance = 32;

bool near(unsigned long pixel, const Rgb& c) {
  const int r = static_cast<int>((pixel >> 16) & 0xFF);
  const int g = static_cast<int>((pixel >> 8) & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  return std::abs(r - c.r) < tolerance && std::abs(g - c.g) < tolerance &&
         std::abs(b - c.b) < tolerance;
}

// CPU time in ms of a process and all its descendants (live ones).
double tree_cpu_ms(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // pid, ppid
  std::vector<double> cpu;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  while (dirent* e = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::string(e->d_name) + "/stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    std::vector<std::string> f;
    while (rest >> field) f.push_back(field);
    if (f.size() < 13) continue;
    parents.emplace_back(pid, static_cast<pid_t>(std::atoi(f[1].c_str())));
    cpu.push_back((std::atof(f[11].c_str()) + std::atof(f[12].c_str())) * 1000.0 / tick);
  }
  closedir(proc);
  std::set<pid_t> tree{root};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [pid, ppid] : parents) {
      if (tree.count(ppid) && !tree.count(pid)) grew = tree.insert(pid).second;
    }
  }
  double total = 0;
  for (std::size_t i = 0; i < parents.size(); ++i) {
    if (tree.count(parents[i].first)) total += cpu[i];
  }
  return total;
}

// Pixels of colour `c` in a part of the screen, sampled every other pixel.
long count_colour(Display* dpy, Window root, const XRectangle& r, const Rgb& c) {
  if (r.width == 0 || r.height == 0) return 0;
  XImage* img = XGetImage(dpy, root, r.x, r.y, r.width, r.height, AllPlanes, ZPixmap);
  if (!img) return 0;
  long n = 0;
  for (int y = 0; y < r.height; y += 2) {
    for (int x = 0; x < r.width; x += 2) n += near(XGetPixel(img, x, y), c);
  }
  XDestroyImage(img);
  return n;
}

int find_bar(Display* dpy, Window root, const Rgb& c) {
  XWindowAttributes a;
  XGetWindowAttributes(dpy, root, &a);
  XImage* img = XGetImage(dpy, root, 0, 0, static_cast<unsigned>(a.width),
                          static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!img) return 1;
  // A bar is at least three pixels tall: frame lines of the same grey are not.
  const auto in_bar = [&](int x, int y) {
    return near(XGetPixel(img, x, y), c) && near(XGetPixel(img, x, y + 1), c) &&
           near(XGetPixel(img, x, y + 2), c);
  };
  int best = 0, bx = 0, by = 0;
  for (int y = 0; y + 2 < a.height; ++y) {
    int run = 0;
    for (int x = 0; x < a.width; ++x) {
      run = in_bar(x, y) ? run + 1 : 0;
      if (run > best) {
        best = run;
        bx = x - run + 1;
        by = y;
      }
    }
  }
  XDestroyImage(img);
  std::printf("bar %d %d %d\n", bx, bx + best - 1, by);
  return best > 0 ? 0 : 1;
}

// Screen updates: each damage report taken as one update of the parts
// damaged since the last one (what a compositor or a remote desktop would
// send), counted with their size.
int count_updates(Display* dpy, Window root, double seconds) {
  const Damage damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
  const XserverRegion parts = XFixesCreateRegion(dpy, nullptr, 0);
  XDamageSubtract(dpy, damage, None, None);
  XSync(dpy, False);
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
  }
  const Clock::time_point t0 = Clock::now();
  long updates = 0;
  double pixels = 0;
  pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
  for (;;) {
    const int left = static_cast<int>(seconds * 1000 - ms_since(t0));
    if (left <= 0) break;
    if (!XPending(dpy) && poll(&fd, 1, left) <= 0) continue;
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
    }
    XDamageSubtract(dpy, damage, None, parts);
    int n = 0;
    XRectangle* rects = XFixesFetchRegion(dpy, parts, &n);
    for (int i = 0; i < n; ++i) pixels += double(rects[i].width) * rects[i].height;
    if (rects) XFree(rects);
    if (n > 0) ++updates;
  }
  std::printf("updates %.1f %.3f\n", updates / seconds, updates ? pixels / updates / 1e6 : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool want_map = false;
  bool want_colour = false;
  Rgb colour;
  int click_x = -1, click_y = -1;
  const char* key = nullptr;
  int timeout_ms = 20000;
  char** command = nullptr;
  const char* find = nullptr;
  double updates_seconds = 0;
  const char* ipc_socket = nullptr;
  std::string ipc_text;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--map") {
      want_map = true;
    } else if (a == "--colour" && i + 1 < argc) {
      want_colour = true;
      colour = parse_rgb(argv[++i]);
    } else if (a == "--click" && i + 1 < argc) {
      std::sscanf(argv[++i], "%d,%d", &click_x, &click_y);
    } else if (a == "--key" && i + 1 < argc) {
      key = argv[++i];
    } else if (a == "--ipc" && i + 2 < argc) {
      ipc_socket = argv[++i];
      ipc_text = std::string(argv[++i]) + "\n";
    } else if (a == "--timeout" && i + 1 < argc) {
      timeout_ms = std::atoi(argv[++i]);
    } else if (a == "--tolerance" && i + 1 < argc) {
      tolerance = std::atoi(argv[++i]);
    } else if (a == "--updates" && i + 1 < argc) {
      updates_seconds = std::atof(argv[++i]);
    } else if (a == "--find-bar" && i + 1 < argc) {
      find = argv[++i];
    } else if (a == "--") {
      command = argv + i + 1;
      break;
    } else {
      std::fprintf(stderr, "x_watch: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "x_watch: no display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(dpy);
  if (find) return find_bar(dpy, root, parse_rgb(find));

  int damage_event = 0, damage_error = 0, fixes_event = 0, fixes_error = 0;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error) ||
      !XFixesQueryExtension(dpy, &fixes_event, &fixes_error)) {
    std::fprintf(stderr, "x_watch: no DAMAGE or XFIXES extension\n");
    return 2;
  }
  if (updates_seconds > 0) return count_updates(dpy, root, updates_seconds);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
  const XserverRegion parts = XFixesCreateRegion(dpy, nullptr, 0);
  XSync(dpy, False);
  // Damage from before the start does not count.
  XDamageSubtract(dpy, damage, None, None);
  XSync(dpy, False);
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
  }

  const Clock::time_point t0 = Clock::now();
  // The wall clock at the start, to line the figures up with a program's own
  // time stamps.
  std::printf("start %.1f\n", std::chrono::duration<double, std::milli>(
                                   std::chrono::system_clock::now().time_since_epoch()).count());
  pid_t child = 0;
  if (command) {
    child = fork();
    if (child == 0) {
      close(ConnectionNumber(dpy));
      execvp(command[0], command);
      _exit(127);
    }
    std::printf("pid %d\n", child);
    std::fflush(stdout);
  }
  if (ipc_socket) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", ipc_socket);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        write(fd, ipc_text.data(), ipc_text.size()) < 0) {
      std::fprintf(stderr, "x_watch: cannot write to %s\n", ipc_socket);
      return 2;
    }
  }
  if (click_x >= 0) {
    XTestFakeMotionEvent(dpy, -1, click_x, click_y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
  }
  if (key) {
    const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(key));
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XFlush(dpy);
  }

  bool mapped = !want_map;
  bool seen = !want_colour;
  pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
  while (!(mapped && seen)) {
    const int left = timeout_ms - static_cast<int>(ms_since(t0));
    if (left <= 0) {
      std::printf("timeout\n");
      return 1;
    }
    if (!XPending(dpy) && poll(&fd, 1, left) <= 0) continue;
    bool damaged = false;
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == MapNotify && !mapped && !e.xmap.override_redirect) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, e.xmap.window, &a) && a.width >= 200 && a.height >= 150) {
          const double at = ms_since(t0);
          std::printf("map %.1f %.0f\n", at, child ? tree_cpu_ms(child) : 0.0);
          std::fflush(stdout);
          mapped = true;
        }
      } else if (e.type == damage_event + XDamageNotify) {
        damaged = true;
      }
    }
    if (!damaged) continue;
    XDamageSubtract(dpy, damage, None, parts);
    if (seen || !mapped) continue;  // pictures count once the window is there
    int n = 0;
    XRectangle* rects = XFixesFetchRegion(dpy, parts, &n);
    long found = 0;
    for (int i = 0; i < n; ++i) found += count_colour(dpy, root, rects[i], colour);
    if (rects) XFree(rects);
    // A picture, not a stray pixel: about 16,000 pixels of the colour (every
    // other pixel of every other row is looked at).
    if (found >= 4000) {
      std::printf("picture %.1f\n", ms_since(t0));
      std::fflush(stdout);
      seen = true;
    }
  }
  XCloseDisplay(dpy);
  return 0;
}
