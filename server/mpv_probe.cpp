/*
 * Loads libmpv at run time and uses short-lived headless players to read a video's duration or to
 * save one JPEG frame as a poster. api resolves the needed entry points once, quiet_player builds
 * a player with most features turned off plus per-call options, and load issues loadfile. Both
 * probes poll events in 0.2 s steps for at most 15 s, checking stopping() between waits. They
 * report through set_timed_out whether they gave up without mpv ever answering.
 */
#include "server/mpv_probe.h"

#include <dlfcn.h>
#include <mpv/client.h>

#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

namespace morvel {
namespace {

namespace fs = std::filesystem;

constexpr double kWaitSeconds = 15;  // a file that takes longer gives nothing
constexpr double kPoll = 0.2;        // seconds between looks at the stop flag

// Function pointers typed from the mpv header's own declarations, so each call is type-checked.
struct Api {
  decltype(&::mpv_create) create;
  decltype(&::mpv_initialize) initialize;
  decltype(&::mpv_terminate_destroy) terminate_destroy;
  decltype(&::mpv_set_option_string) set_option_string;
  decltype(&::mpv_command) command;
  decltype(&::mpv_observe_property) observe_property;
  decltype(&::mpv_wait_event) wait_event;
};

template <typename Fn>
bool resolve(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

const Api* api() {
  // Resolved once; a missing library or any missing symbol leaves it null, and every probe then
  // returns nothing.
  static const Api* table = []() -> const Api* {
    static Api a{};
    // The versioned soname is tried first, then the unversioned name.
    void* h = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!h) h = dlopen("libmpv.so", RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    const bool ok = resolve(h, "mpv_create", a.create) &&
                    resolve(h, "mpv_initialize", a.initialize) &&
                    resolve(h, "mpv_terminate_destroy", a.terminate_destroy) &&
                    resolve(h, "mpv_set_option_string", a.set_option_string) &&
                    resolve(h, "mpv_command", a.command) &&
                    resolve(h, "mpv_observe_property", a.observe_property) &&
                    resolve(h, "mpv_wait_event", a.wait_event);
    return ok ? &a : nullptr;
  }();
  return table;
}

// A player without sound, window, scripts or configuration files.
mpv_handle* quiet_player(const Api& mpv,
                         const std::vector<std::pair<const char*, std::string>>& options) {
  mpv_handle* h = mpv.create();
  if (!h) return nullptr;
  for (const char* off : {"config", "terminal", "load-scripts", "ytdl", "osc",
                          "input-default-bindings", "audio", "sub"}) {
    mpv.set_option_string(h, off, "no");
  }
  mpv.set_option_string(h, "ao", "null");
  mpv.set_option_string(h, "idle", "no");
  // Per-call options are set after the defaults, so they can override them.
  for (const auto& [name, value] : options) mpv.set_option_string(h, name, value.c_str());
  // A player that fails to initialize is destroyed here, so callers only ever get a usable handle
  // or null.
  if (mpv.initialize(h) < 0) {
    mpv.terminate_destroy(h);
    return nullptr;
  }
  return h;
}

bool load(const Api& mpv, mpv_handle* h, const std::string& video) {
  const char* cmd[] = {"loadfile", video.c_str(), nullptr};
  return mpv.command(h, cmd) >= 0;
}

}  // namespace

std::optional<double> MpvProbe::duration(const std::string& video) {
  const Api* mpv = api();
  if (!mpv) return std::nullopt;
  // The container says the length; one decoder thread and no read-ahead keep
  // a probe of thousands of files small.
  mpv_handle* h = quiet_player(*mpv, {{"vo", "null"}, {"pause", "yes"},
                                      {"vd-lavc-threads", "1"}, {"cache", "no"}});
  if (!h) return std::nullopt;
  // The duration arrives as a property-change event once mpv has read the container.
  mpv->observe_property(h, 0, "duration", MPV_FORMAT_DOUBLE);
  std::optional<double> seconds;
  bool answered = false;
  if (load(*mpv, h, video)) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(kWaitSeconds);
    while (!seconds && !stopping() && std::chrono::steady_clock::now() < deadline) {
      const mpv_event* e = mpv->wait_event(h, kPoll);
      // End of file or shutdown is an answer from mpv, even without a duration, so it is not
      // counted as a timeout.
      if (e->event_id == MPV_EVENT_SHUTDOWN || e->event_id == MPV_EVENT_END_FILE) {
        answered = true;
        break;
      }
      if (e->event_id == MPV_EVENT_PROPERTY_CHANGE) {
        const auto* p = static_cast<const mpv_event_property*>(e->data);
        if (p->format == MPV_FORMAT_DOUBLE && p->data) seconds = *static_cast<double*>(p->data);
      }
    }
  } else {
    answered = true;
  }
  // A timeout means no duration, no answer from mpv, and no stop request.
  set_timed_out(!seconds && !answered && !stopping());
  mpv->terminate_destroy(h);
  return seconds;
}

bool MpvProbe::poster(const std::string& video, const std::string& jpeg) {
  const Api* mpv = api();
  if (!mpv) return false;
  // Frames go to "<jpeg>.frames", emptied before and removed after, so stale frames never become
  // posters.
  const fs::path out = fs::path(jpeg + ".frames");
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(out, ec);
  mpv_handle* h = quiet_player(*mpv, {{"vo", "image"},
                                      {"vo-image-format", "jpg"},
                                      {"vo-image-jpeg-quality", "85"},
                                      {"vo-image-outdir", out.string()},
                                      {"vf", "scale=w=384:h=-2"},
                                      {"start", "10%"},
                                      {"frames", "1"},
                                      // One picture: one decoder thread, no read-ahead.
                                      {"vd-lavc-threads", "1"},
                                      {"cache", "no"}});
  // A player that could not be made counts as an answer, not a timeout.
  bool answered = !h;
  if (h) {
    if (load(*mpv, h, video)) {
      const auto deadline = std::chrono::steady_clock::now() +
                            std::chrono::duration<double>(kWaitSeconds);
      while (!stopping() && std::chrono::steady_clock::now() < deadline) {
        const mpv_event* e = mpv->wait_event(h, kPoll);
        if (e->event_id == MPV_EVENT_SHUTDOWN || e->event_id == MPV_EVENT_END_FILE) {
          answered = true;
          break;
        }
      }
    } else {
      answered = true;
    }
    mpv->terminate_destroy(h);
  }
  bool made = false;
  // The first non-empty JPEG is moved to the poster path; made is true only if the rename
  // succeeds.
  for (const auto& entry : fs::directory_iterator(out, ec)) {
    if (entry.path().extension() == ".jpg" && entry.file_size(ec) > 0) {
      fs::rename(entry.path(), jpeg, ec);
      made = !ec;
      break;
    }
  }
  fs::remove_all(out, ec);
  set_timed_out(!made && !answered && !stopping());
  return made;
}

}  // namespace morvel
