#include "adapters/linux/mpv_player.h"

#include <glib.h>
#include <gtkmm/drawingarea.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>

#include "adapters/linux/mpv_library.h"
#include "adapters/linux/mpv_video_area.h"
#include "media/connection_loss.h"
#include "media/media_address.h"
#include "media/open_failure.h"
#include "media/output_modes.h"
#include "media/subtitle_files.h"

namespace morvel {
namespace {

// What the engine is asked to report whenever it changes.
enum Observed : std::uint64_t {
  kPause = 1,
  kPausedForCache,
  kEofReached,
  kTimePos,
  kDuration,
  kCacheSpeed,
  kCacheState,
  kVideoBitrate,
  kAudioBitrate,
  kFileSize,
  kSeekable,
  kVideoTrack,
};

struct Observation {
  Observed id;
  const char* name;
  mpv_format format;
};

constexpr Observation kObservations[] = {
    {kPause, "pause", MPV_FORMAT_FLAG},
    {kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {kEofReached, "eof-reached", MPV_FORMAT_FLAG},
    {kTimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {kDuration, "duration", MPV_FORMAT_DOUBLE},
    {kCacheSpeed, "cache-speed", MPV_FORMAT_INT64},
    {kCacheState, "demuxer-cache-state", MPV_FORMAT_NODE},
    {kVideoBitrate, "video-bitrate", MPV_FORMAT_DOUBLE},
    {kAudioBitrate, "audio-bitrate", MPV_FORMAT_DOUBLE},
    {kFileSize, "file-size", MPV_FORMAT_INT64},
    {kSeekable, "seekable", MPV_FORMAT_FLAG},
    {kVideoTrack, "current-tracks/video/id", MPV_FORMAT_INT64},
};

// What is read when an item's file has loaded. The reply's number carries
// the open it belongs to above kFactBits, so that a late reply about an item
// since replaced is dropped.
enum Fact : std::uint64_t {
  kFactDuration = 1,
  kFactSeekable,
  kFactFileSize,
  kFactVideoTrack,
};
constexpr int kFactBits = 8;
// Replies to what the player sends asynchronously; the facts' ids (above)
// never reach these.
constexpr std::uint64_t kSentReply = std::uint64_t{1} << 62;
constexpr std::uint64_t kSeekReply = kSentReply | 1;

struct FactRead {
  Fact id;
  const char* name;
  mpv_format format;
};

constexpr FactRead kFactReads[] = {
    {kFactDuration, "duration", MPV_FORMAT_DOUBLE},
    {kFactSeekable, "seekable", MPV_FORMAT_FLAG},
    {kFactFileSize, "file-size", MPV_FORMAT_INT64},
    {kFactVideoTrack, "current-tracks/video/id", MPV_FORMAT_INT64},
};

// What the engine's reader says when a transfer broke off before the end of
// what the server announced, or could not be made again.
constexpr const char* kBrokenReads[] = {"Stream ends prematurely", "Will reconnect",
                                        "Connection refused", "Connection reset",
                                        "Connection timed out"};

// Enough of the engine's log to tell why an open failed.
constexpr std::size_t kOpenLogLimit = 4096;

// Set before the engine starts.
constexpr std::pair<const char*, const char*> kEngineOptions[] = {
    {"vo", "libmpv"},                   // pictures go through the render API only
    {"hwdec", "no"},
    {"gpu-hwdec-interop", "no"},        // no probing for hardware decoders' GL links
    {"keep-open", "yes"},               // rest on the last picture at the end
    // A picture is handed over at its display time, not up to 50 ms early:
    // the early hand-over made each render on the main loop wait out the
    // rest of that time, and a key pressed meanwhile waited behind it.
    {"video-timing-offset", "0"},
    {"idle", "yes"},
    // The desktop's own sound outputs only: the engine's full list probes
    // outputs no desktop uses, about 110 ms before the first picture.
    {"ao", "pipewire,pulse,alsa,jack"},
    {"audio-fallback-to-null", "yes"},  // no sound device: the picture still plays
    {"ytdl", "no"},
    {"load-scripts", "no"},
    // The built-in scripts load apart from the script folder: each is a Lua
    // state on a thread of its own.
    {"osc", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"osd-level", "0"},                 // the window draws its own status
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
    // Subtitle files beside a local video: same base name, an optional
    // language part ("Show.zh.srt").
    {"sub-auto", "exact"},
};

bool flag_of(const mpv_event_property& p) {
  return p.format == MPV_FORMAT_FLAG && p.data && *static_cast<int*>(p.data) != 0;
}
double double_of(const mpv_event_property& p) {
  return p.format == MPV_FORMAT_DOUBLE && p.data ? *static_cast<double*>(p.data) : 0.0;
}
std::int64_t int_of(const mpv_event_property& p) {
  return p.format == MPV_FORMAT_INT64 && p.data ? *static_cast<std::int64_t*>(p.data) : 0;
}

CacheFacts cache_facts(const mpv_event_property& p) {
  CacheFacts facts;
  if (p.format != MPV_FORMAT_NODE || !p.data) return facts;
  const auto& node = *static_cast<mpv_node*>(p.data);
  if (node.format != MPV_FORMAT_NODE_MAP) return facts;
  const mpv_node_list& map = *node.u.list;
  for (int i = 0; i < map.num; ++i) {
    const mpv_node& value = map.values[i];
    if (std::strcmp(map.keys[i], "eof-cached") == 0 && value.format == MPV_FORMAT_FLAG) {
      facts.eof_cached = value.u.flag != 0;
    } else if (std::strcmp(map.keys[i], "cache-end") == 0 && value.format == MPV_FORMAT_DOUBLE) {
      facts.cache_end = value.u.double_;
    }
  }
  return facts;
}

std::int64_t entry_of(const mpv_node& result) {
  if (result.format != MPV_FORMAT_NODE_MAP) return 0;
  const mpv_node_list& map = *result.u.list;
  for (int i = 0; i < map.num; ++i) {
    if (std::strcmp(map.keys[i], "playlist_entry_id") == 0 &&
        map.values[i].format == MPV_FORMAT_INT64) {
      return map.values[i].u.int64;
    }
  }
  return 0;
}

const mpv_node* value_in(const mpv_node& map, const char* key) {
  if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
  for (int i = 0; i < map.u.list->num; ++i) {
    if (std::strcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
  }
  return nullptr;
}

std::string string_in(const mpv_node& map, const char* key) {
  const mpv_node* v = value_in(map, key);
  return v && v->format == MPV_FORMAT_STRING ? v->u.string : "";
}

bool flag_in(const mpv_node& map, const char* key) {
  const mpv_node* v = value_in(map, key);
  return v && v->format == MPV_FORMAT_FLAG && v->u.flag != 0;
}

// One entry of the engine's "track-list"; nullopt for pictures and anything
// else that is no sound or subtitle track.
std::optional<MediaTrack> track_of(const mpv_node& entry) {
  const std::string type = string_in(entry, "type");
  const mpv_node* id = value_in(entry, "id");
  if ((type != "audio" && type != "sub") || !id || id->format != MPV_FORMAT_INT64) {
    return std::nullopt;
  }
  MediaTrack t;
  t.id = static_cast<int>(id->u.int64);
  t.kind = type == "audio" ? TrackKind::Audio : TrackKind::Subtitle;
  t.language = string_in(entry, "lang");
  t.title = string_in(entry, "title");
  t.external = flag_in(entry, "external");
  t.selected = flag_in(entry, "selected");
  return t;
}

// The entry of a file that waits for the window before it opens.
constexpr std::int64_t kNoEntry = 0;

EndReason end_reason(int reason) {
  switch (reason) {
    case MPV_END_FILE_REASON_EOF: return EndReason::Eof;
    case MPV_END_FILE_REASON_ERROR: return EndReason::Failed;
    case MPV_END_FILE_REASON_REDIRECT: return EndReason::Redirected;
    default: return EndReason::Stopped;
  }
}

}  // namespace

MpvPlayer::MpvPlayer() : MpvPlayer(Options{}) {}

MpvPlayer::MpvPlayer(Options options)
    : api_(mpv_api()),
      wakeup_relay_([this] { drain_events(); }),
      prefetch_(options.prefetch_folder, options.prefetch_limit) {
  if (api_ && start_engine()) {
    video_ = std::make_unique<MpvVideoArea>(*api_, mpv_);
    video_->on_realized([this] {
      if (open_waiting_) {
        load();
      } else if (tracker_.active()) {
        // Realized anew (moved to another parent): the engine lost its video
        // output with the old GL context and sets it up again only when the
        // picture track is chosen afresh.
        api_->set_property_string(mpv_, "vid", "no");
        api_->set_property_string(mpv_, "vid", "auto");
      }
    });
  } else {
    placeholder_ = std::make_unique<Gtk::DrawingArea>();
  }
}

MpvPlayer::~MpvPlayer() {
  wakeup_relay_.close();
  if (!mpv_) return;
  api_->set_wakeup_callback(mpv_, nullptr, nullptr);
  video_.reset();  // the render context must go before the core
  api_->terminate_destroy(mpv_);
}

bool MpvPlayer::start_engine() {
  mpv_ = api_->create();
  if (!mpv_) {
    g_warning("player: the engine did not start (is LC_NUMERIC \"C\"?)");
    return false;
  }
  for (const auto& [name, value] : kEngineOptions) api_->set_option_string(mpv_, name, value);
  if (api_->initialize(mpv_) < 0) {
    g_warning("player: the engine did not initialise");
    api_->terminate_destroy(mpv_);
    mpv_ = nullptr;
    return false;
  }
  for (const auto& o : kObservations) api_->observe_property(mpv_, o.id, o.name, o.format);
  api_->request_log_messages(mpv_, "warn");
  if (!streams_.install(*api_, mpv_)) g_warning("player: prefetched parts cannot be played");
  api_->set_wakeup_callback(mpv_, &MainLoopRelay::post_from, &wakeup_relay_);
  return true;
}

Gtk::Widget& MpvPlayer::widget() { return video_ ? video_->widget() : *placeholder_; }

long MpvPlayer::frames_drawn() const { return video_ ? video_->frames_drawn() : 0; }

void MpvPlayer::on_frame_drawn(std::function<void()> handler) {
  if (video_) video_->on_frame_drawn(std::move(handler));
}

void MpvPlayer::set_mute(bool on) {
  mute_ = on;
  set_flag("mute", on);
}

void MpvPlayer::set_full_screen(bool on) {
  // The engine's picture cannot go full screen by itself: the window does it.
  full_screen_on_ = on && full_screen_;
  if (full_screen_) full_screen_(on);
}

void MpvPlayer::set_volume(int level) {
  volume_ = std::clamp(level, 0, 100);
  if (!mpv_) return;
  double value = volume_;
  api_->set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &value);
}

int MpvPlayer::duration() const {
  if (lost_ && (!tracker_.active() || duration_ <= 0)) return length_seconds(lost_->duration);
  return tracker_.active() ? length_seconds(duration_) : 0;
}

int MpvPlayer::speed() const {
  const double since = static_cast<double>(g_get_monotonic_time() - cache_speed_told_) / 1e6;
  return transfer_kbps(tracker_.active() && tracker_.network(), flowing_rate(cache_speed_, since));
}

int MpvPlayer::position() const {
  // Lost, and while it opens again, the item stands where it stopped.
  if (lost_) return elapsed_seconds(lost_->position);
  if (!tracker_.active()) return 0;
  if (auto target = tracker_.pending_seek()) return *target;
  return elapsed_seconds(time_pos_);
}

void MpvPlayer::set_position(int seconds) {
  if (!mpv_ || !tracker_.active()) return;
  seconds = std::max(seconds, 0);
  tracker_.seek_requested(seconds);
  const std::string target = std::to_string(seconds);
  command({"seek", target.c_str(), "absolute"}, kSeekReply);
}

void MpvPlayer::seek_by(int seconds) {
  if (!mpv_ || !tracker_.active()) return;
  tracker_.seek_requested(std::max(position() + seconds, 0));
  // A keyframe seek shows the picture there without decoding up to an exact
  // time; relative, so a forward jump never lands behind where it started.
  const std::string offset = std::to_string(seconds);
  command({"seek", offset.c_str(), "relative+keyframes"}, kSeekReply);
}

std::int64_t MpvPlayer::position_us() const {
  // Lost, and while it opens again, the item stands where it stopped.
  if (lost_) return static_cast<std::int64_t>(elapsed_seconds(lost_->position)) * 1000000;
  if (!tracker_.active()) return 0;
  if (auto target = tracker_.pending_seek()) return std::int64_t{*target} * 1000000;
  return time_pos_ > 0 ? static_cast<std::int64_t>(time_pos_ * 1e6) : 0;
}

void MpvPlayer::set_position_us(std::int64_t position_us) {
  if (!mpv_ || !tracker_.active()) return;
  position_us = std::max<std::int64_t>(position_us, 0);
  tracker_.seek_requested(static_cast<int>(position_us / 1000000));
  // The engine takes the seconds with their fraction, in the C locale.
  char target[32];
  std::snprintf(target, sizeof target, "%lld.%06lld",
                static_cast<long long>(position_us / 1000000),
                static_cast<long long>(position_us % 1000000));
  command({"seek", target, "absolute+exact"}, kSeekReply);
}

void MpvPlayer::set_rate(double rate) {
  rate_ = rate;
  if (!mpv_) return;
  api_->set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &rate_);
}

int MpvPlayer::bitrate() const {
  if (!tracker_.active()) return 0;
  return media_kbps(video_bitrate_, audio_bitrate_, has_video_, file_size_, duration_);
}

int MpvPlayer::progress() const {
  return download_progress(tracker_.active(), tracker_.network(), cache_, duration_);
}

void MpvPlayer::play() {
  if (!mpv_ || url_.empty()) return;
  if (opened_url_ != url_) lost_.reset();
  // A stop still under way would close what a mere unpause kept: open anew
  // (a lost item where it stopped).
  if (!tracker_.active() || opened_url_ != url_ || tracker_.stopping()) {
    open_current();
    return;
  }
  if (tracker_.state() == PlayerState::Ended) set_position(0);  // start over
  set_flag("pause", false);
  tracker_.set_paused(false);  // the state reads what was asked at once
}

void MpvPlayer::pause() {
  if (!mpv_ || !tracker_.active()) return;
  set_flag("pause", true);
  tracker_.set_paused(true);  // the state reads what was asked at once
}

void MpvPlayer::stop() {
  if (lost_ && !tracker_.active()) {
    lost_.reset();
    tracker_.forget_lost();
    return;
  }
  lost_.reset();
  closing_lost_ = false;
  if (!mpv_ || !tracker_.active()) return;
  if (open_waiting_) {
    open_waiting_ = false;
    tracker_.ended(kNoEntry, EndReason::Stopped);
    return;
  }
  tracker_.stop_requested();
  command({"stop"});
}

void MpvPlayer::set_picture(PictureMode mode) {
  if (!mpv_) return;
  const PictureSettings settings = picture_settings(mode);
  api_->set_property_string(mpv_, "keepaspect", settings.keep_aspect ? "yes" : "no");
  api_->set_property_string(mpv_, "video-aspect-override", settings.aspect_override.c_str());
}

void MpvPlayer::set_channel(ChannelMode mode) {
  if (mpv_) set_text("af", channel_filter(mode));
}

std::vector<MediaTrack> MpvPlayer::tracks() const {
  std::vector<MediaTrack> list;
  if (!mpv_ || !tracker_.active() || !file_loaded_) return list;
  // A subtitle just added is in the list: the replies before it are handled
  // (the engine's state, which reading it does not change).
  const_cast<MpvPlayer*>(this)->settle();
  mpv_node node{};
  if (api_->get_property(mpv_, "track-list", MPV_FORMAT_NODE, &node) < 0) return list;
  if (node.format == MPV_FORMAT_NODE_ARRAY) {
    for (int i = 0; i < node.u.list->num; ++i) {
      if (auto track = track_of(node.u.list->values[i])) list.push_back(std::move(*track));
    }
  }
  api_->free_node_contents(&node);
  return list;
}

void MpvPlayer::select_track(TrackKind kind, int id) {
  if (!mpv_ || !tracker_.active() || !file_loaded_) return;
  if (id != 0) {
    const auto list = tracks();
    const auto has = [&](const MediaTrack& t) { return t.kind == kind && t.id == id; };
    if (std::none_of(list.begin(), list.end(), has)) return;
  }
  api_->set_property_string(mpv_, kind == TrackKind::Audio ? "aid" : "sid",
                            id == 0 ? "no" : std::to_string(id).c_str());
}

void MpvPlayer::add_subtitle(const std::string& url) {
  if (!mpv_ || !tracker_.active() || tracker_.stopping() || url.empty()) return;
  if (file_loaded_ && tracker_.opened()) {
    add_subtitle_file(url);
  } else {
    pending_subtitles_.push_back(url);
  }
}

void MpvPlayer::add_subtitle_file(const std::string& url) {
  const auto list = tracks();
  const bool shown = std::any_of(list.begin(), list.end(), [](const MediaTrack& t) {
    return t.kind == TrackKind::Subtitle && t.selected;
  });
  // The engine takes the language from a local file's name, not from an
  // address's: both are named here, the name as the file's own.
  const std::string name = subtitle_shown_name(url);
  const std::string language = subtitle_language(name);
  command({"sub-add", url.c_str(), shown ? "auto" : "select", name.c_str(), language.c_str()});
}

void MpvPlayer::file_loaded() {
  // A file of an item since replaced is no news.
  if (!tracker_.entry_started() || file_loaded_) return;
  file_loaded_ = true;
  read_item_facts();
}

// Between a file's load and its first picture on screen the engine's core
// waits for that picture to be rendered, which happens on this thread: a call
// here that waits for the core (any property read or command) waits for the
// engine's render deadline, 200 ms, and so does the picture. The facts are
// therefore asked for without waiting, and the subtitles that waited for the
// file go in once its first picture is shown.
void MpvPlayer::read_item_facts() {
  // The engine reports a property when it changes. The facts of the item
  // before were forgotten when this one was asked for, and an episode of the
  // same length, size or picture as the one before may change nothing the
  // engine watches: read them as they are now.
  facts_waiting_ = static_cast<int>(std::size(kFactReads));
  for (const FactRead& fact : kFactReads) {
    api_->get_property_async(mpv_, (opens_ << kFactBits) | fact.id, fact.name, fact.format);
  }
}

void MpvPlayer::on_fact(const mpv_event& event) {
  if ((event.reply_userdata >> kFactBits) != opens_ || !tracker_.active()) return;
  const auto& p = *static_cast<mpv_event_property*>(event.data);
  const bool known = event.error >= 0;
  switch (event.reply_userdata & ((1u << kFactBits) - 1)) {
    case kFactDuration: if (known) duration_ = double_of(p); break;
    case kFactSeekable: if (known) seekable_ = flag_of(p); break;
    case kFactFileSize: if (known) file_size_ = int_of(p); break;
    case kFactVideoTrack: has_video_ = known && p.format == MPV_FORMAT_INT64; break;
    default: break;
  }
  if (--facts_waiting_ == 0 && restart_held_) {
    restart_held_ = false;
    playback_restarted();
  }
}

void MpvPlayer::playback_restarted() {
  tracker_.restarted();
  if (tracker_.opened()) lost_.reset();  // playing again
  first_picture_shown();
}

void MpvPlayer::first_picture_shown() {
  if (!file_loaded_ || !tracker_.opened()) return;
  for (const std::string& url : pending_subtitles_) add_subtitle_file(url);
  pending_subtitles_.clear();
}

void MpvPlayer::open_current() {
  ++opens_;
  facts_waiting_ = 0;
  restart_held_ = false;
  opened_url_ = url_;
  file_loaded_ = false;
  pending_subtitles_.clear();
  time_pos_ = duration_ = video_bitrate_ = audio_bitrate_ = 0;
  cache_speed_ = file_size_ = 0;
  cache_ = CacheFacts{};
  has_video_ = seekable_ = false;
  failure_ = OpenFailure::None;
  open_log_.clear();
  read_broke_ = false;
  // The engine looks for its video output when the file opens: a widget in
  // no window has none yet, so the file waits for it.
  if (video_->prepare() == MpvVideoArea::Readiness::Later) {
    open_waiting_ = true;
    tracker_.open_requested(kNoEntry, is_network_address(url_));
    return;
  }
  load();
}

void MpvPlayer::load() {
  open_waiting_ = false;
  const bool network = is_network_address(opened_url_);
  std::string target = opened_url_;
  if (network) {
    if (auto part = prefetch_.take(opened_url_)) target = streams_.add(std::move(*part));
  }
  settle();  // a stop or seek sent before must not reach the file opened now
  // Links read ahead into the engine's cache; local files need no cache.
  api_->set_property_string(mpv_, "cache", network ? "yes" : "auto");
  // A lost item opens again where it stopped.
  const std::string start = lost_ ? std::to_string(elapsed_seconds(lost_->position)) : "none";
  api_->set_property_string(mpv_, "start", start.c_str());
  set_flag("pause", false);

  video_->expect_first_picture();
  const char* args[] = {"loadfile", target.c_str(), "replace", nullptr};
  mpv_node result{};
  if (api_->command_ret(mpv_, args, &result) < 0) {
    tracker_.open_refused();
    failure_ = OpenFailure::Other;
    ++failed_opens_;
    return;
  }
  tracker_.open_requested(entry_of(result), network);
  api_->free_node_contents(&result);
}

void MpvPlayer::drain_events() {
  while (mpv_) {
    mpv_event* event = api_->wait_event(mpv_, 0);
    if (event->event_id == MPV_EVENT_NONE) break;
    on_event(*event);
  }
  // The engine hands out its log after its other events: a failed open is
  // judged once the log of this wake-up is read (a server's 404 is only there).
  if (failed_open_error_) {
    open_failed(*failed_open_error_);
    failed_open_error_.reset();
  }
  if (tracker_.state() != reported_state_) {
    reported_state_ = tracker_.state();
    if (state_change_) state_change_();
  }
}

void MpvPlayer::on_event(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
      on_property(event.reply_userdata, *static_cast<mpv_event_property*>(event.data));
      break;
    case MPV_EVENT_START_FILE:
      tracker_.started(static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id);
      break;
    case MPV_EVENT_FILE_LOADED:
      file_loaded();
      break;
    case MPV_EVENT_SEEK:
      tracker_.seek_began();
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      // Playing is reported once the file's facts are known: the window
      // decides a resume by them (how far a network item may be sought).
      if (facts_waiting_ > 0) {
        restart_held_ = true;
      } else {
        playback_restarted();
      }
      break;
    case MPV_EVENT_GET_PROPERTY_REPLY:
      on_fact(event);
      break;
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
      on_reply(event);
      break;
    case MPV_EVENT_END_FILE: {
      const auto& end = *static_cast<mpv_event_end_file*>(event.data);
      EndReason reason = end_reason(end.reason);
      const EndFacts facts{.reason = reason,
                           .network = tracker_.network() && tracker_.active(),
                           .playback_began = tracker_.opened(),
                           .retrying = lost_.has_value(),
                           .position = time_pos_,
                           .duration = duration_};
      if (tracker_.current(end.playlist_entry_id)) {
        if (closing_lost_ || connection_lost(facts)) {
          if (!lost_) lost_ = Lost{time_pos_, duration_};
          reason = EndReason::Lost;
        }
        closing_lost_ = false;
      }
      if (tracker_.ended(end.playlist_entry_id, reason) && reason == EndReason::Failed) {
        failed_open_error_ = end.error;
      }
      break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
      const auto& log = *static_cast<mpv_event_log_message*>(event.data);
      g_debug("engine %s: %s", log.prefix, log.text);
      if (tracker_.active() && tracker_.network()) {
        for (const char* broken : kBrokenReads) {
          if (std::strstr(log.text, broken)) read_broke_ = true;
        }
      }
      if (tracker_.state() == PlayerState::Preparing || tracker_.state() == PlayerState::Connecting ||
          failed_open_error_) {
        if (open_log_.size() < kOpenLogLimit) open_log_ += log.text;
      }
      break;
    }
    default:
      break;
  }
}

void MpvPlayer::on_property(std::uint64_t id, const mpv_event_property& p) {
  switch (id) {
    case kPause: tracker_.set_paused(flag_of(p)); break;
    case kPausedForCache: tracker_.set_paused_for_cache(flag_of(p)); break;
    case kEofReached: {
      // The engine rests at the end of what it could read. A network item far
      // before its end lost its connection when the transfer broke off (the
      // engine said so), and is closed as lost; a transfer that delivered all
      // the server had (a cut download, a container longer than its streams)
      // has ended there, as a local file does.
      const bool at_end = flag_of(p);
      if (at_end && !lost_ && read_broke_ &&
          connection_lost(EndFacts{.reason = EndReason::Eof,
                                   .network = tracker_.network() && tracker_.active(),
                                   .playback_began = tracker_.opened(),
                                   .position = time_pos_,
                                   .duration = duration_})) {
        lost_ = Lost{time_pos_, duration_};
        closing_lost_ = true;
        command({"stop"});
        break;
      }
      tracker_.set_eof_reached(at_end);
      break;
    }
    case kTimePos: time_pos_ = double_of(p); break;
    case kDuration: duration_ = double_of(p); break;
    case kCacheSpeed:
      cache_speed_ = int_of(p);
      cache_speed_told_ = g_get_monotonic_time();
      break;
    case kCacheState: cache_ = cache_facts(p); break;
    case kVideoBitrate: video_bitrate_ = double_of(p); break;
    case kAudioBitrate: audio_bitrate_ = double_of(p); break;
    case kFileSize: file_size_ = int_of(p); break;
    case kSeekable: seekable_ = flag_of(p); break;
    case kVideoTrack: has_video_ = p.format == MPV_FORMAT_INT64; break;
    default: break;
  }
}

void MpvPlayer::open_failed(int engine_error) {
  OpenFailureFacts facts;
  facts.network = is_network_address(opened_url_);
  facts.not_media = engine_error == MPV_ERROR_UNKNOWN_FORMAT ||
                    engine_error == MPV_ERROR_NOTHING_TO_PLAY;
  if (!facts.network) {
    std::error_code ec;
    facts.file_exists = std::filesystem::is_regular_file(opened_url_, ec);
    const auto size = facts.file_exists ? std::filesystem::file_size(opened_url_, ec) : 0;
    facts.file_size = ec ? 0 : static_cast<std::int64_t>(size);
  }
  facts.engine_log = std::move(open_log_);
  open_log_.clear();
  failure_ = classify_open_failure(facts);
  ++failed_opens_;
}

void MpvPlayer::set_flag(const char* name, bool on) {
  if (!mpv_) return;
  int value = on ? 1 : 0;  // copied by the call
  if (api_->set_property_async(mpv_, kSentReply, name, MPV_FORMAT_FLAG, &value) >= 0) {
    ++async_waiting_;
  }
}

void MpvPlayer::set_text(const char* name, const std::string& value) {
  std::string copy = value;
  char* text = copy.data();  // copied by the call
  if (api_->set_property_async(mpv_, kSentReply, name, MPV_FORMAT_STRING, &text) >= 0) {
    ++async_waiting_;
  }
}

void MpvPlayer::command(std::initializer_list<const char*> args, std::uint64_t reply) {
  std::vector<const char*> list(args);
  list.push_back(nullptr);
  if (api_->command_async(mpv_, reply == 0 ? kSentReply : reply, list.data()) >= 0) {
    ++async_waiting_;
  }
}

void MpvPlayer::on_reply(const mpv_event& event) {
  if ((event.reply_userdata & kSentReply) == 0) return;
  if (async_waiting_ > 0) --async_waiting_;
  if (event.reply_userdata == kSeekReply && event.error < 0) tracker_.seek_refused();
}

void MpvPlayer::settle() {
  // Bounded: an engine that stopped answering leaves the order to chance
  // rather than holding the window.
  if (settling_) return;  // an event handled here may read the tracks
  settling_ = true;
  const gint64 deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
  while (mpv_ && async_waiting_ > 0) {
    const double left = static_cast<double>(deadline - g_get_monotonic_time()) / 1e6;
    if (left <= 0) break;
    mpv_event* event = api_->wait_event(mpv_, left);
    if (event->event_id == MPV_EVENT_NONE) break;
    on_event(*event);
  }
  settling_ = false;
}

}  // namespace morvel
