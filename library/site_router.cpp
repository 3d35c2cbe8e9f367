#include "library/site_router.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "common/js_escape.h"
#include "common/paths.h"
#include "common/progress_report.h"
#include "common/text.h"
#include "common/text_file.h"
#include "library/byte_range.h"
#include "library/contained_open.h"
#include "library/library_folders.h"
#include "library/media_names.h"
#include "library/media_scan.h"
#include "library/site_pages.h"
#include "library/tv_playlist.h"
#include "library/web_text.h"
#include "media/open_failure.h"

namespace morvel {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";

// A strong validator of a served file: its size, change time and inode.
std::string file_validator(const struct stat& st) {
  char text[96];
  std::snprintf(text, sizeof text, "\"%llx-%llx-%lx-%llx\"",
                static_cast<unsigned long long>(st.st_size),
                static_cast<unsigned long long>(st.st_mtim.tv_sec),
                static_cast<long>(st.st_mtim.tv_nsec),
                static_cast<unsigned long long>(st.st_ino));
  return text;
}

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT").
std::string http_date(time_t when) {
  struct tm utc {};
  gmtime_r(&when, &utc);
  // English names whatever the locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                kDays[utc.tm_wday % 7], utc.tm_mday, kMonths[utc.tm_mon % 12],
                utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}
constexpr int kSearchLimit = 100;
constexpr int kFeatured = 12;
// The places looked at for the home page's rows, and the most a write holds
// (a queue of reports sent at once).
constexpr int kRecentPlaces = 200;
constexpr std::size_t kMaxReportBytes = 256 * 1024;

SiteReply html(std::string body) { return SiteReply{200, kHtml, std::move(body), {}, 0, 0, {}}; }
SiteReply text(std::string body) { return SiteReply{200, kText, std::move(body), {}, 0, 0, {}}; }
SiteReply not_found() { return SiteReply{404, kText, "404", {}, 0, 0, {}}; }
SiteReply forbidden() { return SiteReply{403, kText, "403", {}, 0, 0, {}}; }

// "name:port" -> {name, port}; "[v6]:port" keeps its brackets; no port -> 80.
std::pair<std::string, std::string> host_and_port(const std::string& host) {
  const std::size_t colon = host.rfind(':');
  if (colon == std::string::npos || host.find(']', colon) != std::string::npos) {
    return {host, "80"};
  }
  return {host.substr(0, colon), host.substr(colon + 1)};
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// 127.0.0.0/8 written as four plain numbers, [::1] and "localhost".
bool loopback_name(const std::string& name) {
  if (name == "localhost" || name == "[::1]") return true;
  const std::vector<std::string> parts = split(name, ".");
  if (parts.size() != 4 || parts[0] != "127") return false;
  for (const std::string& p : parts) {
    if (p.empty() || p.size() > 3 || p.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(p) > 255) {
      return false;
    }
  }
  return true;
}

// A path that tries to leave its place: parent or current segments, encoded
// slashes, dots or backslashes, empty segments, control characters.
bool suspicious(const std::string& path) {
  if (path.empty() || path.front() != '/') return true;
  for (char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return true;
  }
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* bad : {"%2f", "%2e", "%5c", "%00", "//"}) {
    if (lower.find(bad) != std::string::npos) return true;
  }
  for (const std::string& segment : split(path.substr(1), "/")) {
    if (segment == "." || segment == "..") return true;
  }
  return false;
}

bool usable_host(const std::string& host) {
  if (host.empty() || host.size() > 255) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == ':' || c == '-' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

// Equality of a token and a path segment in a time that does not tell how
// much of the token a guess got right.
bool same_secret(std::string_view given, std::string_view secret) {
  if (secret.empty()) return false;
  unsigned char differs = given.size() == secret.size() ? 0 : 1;
  for (std::size_t i = 0; i < given.size(); ++i) {
    differs |= static_cast<unsigned char>(given[i] ^ secret[i % secret.size()]);
  }
  return differs == 0;
}

// "12" -> 12; anything but a plain non-negative number -> -1.
int plain_number(std::string_view s) {
  if (s.empty() || s.size() > 9) return -1;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
  }
  return std::atoi(std::string(s).c_str());
}


}  // namespace

bool SiteRouter::host_answered(const std::string& host) const {
  // A request without Host comes from no browser, so from no rebinding page.
  if (!settings_.token.empty() || host.empty()) return true;
  const auto [name, port] = host_and_port(lower(host));
  const auto [served_name, served_port] = host_and_port(lower(settings_.fallback_host));
  return port == served_port && (name == served_name || loopback_name(name));
}

SiteRouter::SiteRouter(LibraryIndex& index, SiteSettings settings, ProgressStore* progress)
    : index_(index), settings_(std::move(settings)), progress_(progress) {
  if (!settings_.now_ms) {
    settings_.now_ms = [] {
      return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count());
    };
  }
}

bool SiteRouter::cross_site(const SiteRequest& request) const {
  // Browsers name the page's site in Origin on every write and every
  // script's request to another site; the server's own pages name the
  // server. "null" (a sandboxed or local page) is no site of ours either.
  return !request.origin.empty() && lower(request.origin) != "http://" + lower(request.host);
}

SiteReply SiteRouter::answer(const SiteRequest& request) {
  if (!host_answered(request.host)) return forbidden();
  if (cross_site(request)) return forbidden();
  if (suspicious(request.path)) return not_found();
  std::string path = request.path.substr(1);
  caller_ = ServerToken{};
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  bool tokened = false;
  if (!settings_.token.empty() && same_secret(first, settings_.token)) {
    caller_.token = settings_.token;
    tokened = true;
  }
  for (const ServerToken& person : settings_.persons) {
    if (!tokened && !first.empty() && same_secret(first, person.token)) {
      caller_ = person;
      tokened = true;
    }
  }
  if (tokened) {
    if (slash == std::string::npos) {  // the base address without its last "/"
      SiteReply reply{301, kText, "", {}, 0, 0, {}};
      // The query goes along only when it is plain address text.
      const bool plain = request.query.find_first_not_of(
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                             "-._~%&=+$,;:@!*/?") == std::string::npos;
      reply.headers.emplace_back(
          "Location", "/" + path + "/" + (plain && !request.query.empty() ? "?" + request.query : ""));
      return reply;
    }
    path.erase(0, slash + 1);
  } else if (!settings_.token.empty()) {
    return not_found();
  }
  if (request.method == "POST" && path != "progress") {
    return SiteReply{405, kText, "405", {}, 0, 0, {}};
  }
  SiteReply reply = route(path, request);
  if (reply.status == 200 && reply.content_type == kHtml) {
    if (settings_.skin) reply.body = in_skin_accent(std::move(reply.body), settings_.skin());
    reply.headers.emplace_back("Cache-Control", "no-cache");
  }
  return reply;
}

bool SiteRouter::names_this_server(const std::string& host) const {
  if (!usable_host(host)) return false;
  // Without a token only such names are answered at all (host_answered).
  if (settings_.token.empty()) return true;
  const auto [name, port] = host_and_port(lower(host));
  const auto [served_name, served_port] = host_and_port(lower(settings_.fallback_host));
  return port == served_port && (name == served_name || loopback_name(name) ||
                                 (settings_.own_name && settings_.own_name(name)));
}

std::string SiteRouter::base_for(const SiteRequest& request) const {
  const std::string host = names_this_server(request.host) ? request.host : settings_.fallback_host;
  return "http://" + host + "/" + (caller_.token.empty() ? "" : caller_.token + "/");
}

SiteReply SiteRouter::route(const std::string& path, const SiteRequest& request) {
  const std::string& q = request.query;
  if (path.empty() || path == "index.htm") return home(q);
  if (path == "progress" || path.rfind("progress/", 0) == 0) return progress(path, request);
  if (path == "search.htm") {
    const std::string text = display_name(std::string(trim(field_or(query_fields(q), "q"))));
    if (text.empty()) return home("");
    return html(search_page(text, index_.search(text, kSearchLimit)));
  }
  if (path == "title.htm") return title(q);
  if (path == "h.asp") return lookup(q, base_for(request));
  if (path == "pp.htm") return episode_list(q, base_for(request));
  if (path == "play.htm") {
    const std::size_t mark = q.find("$$$");
    return html(web_player_page(mark == std::string::npos ? "" : js_unescape(q.substr(mark + 3))));
  }
  if (path.rfind("tv/", 0) == 0) return tv(path.substr(3), q);
  if (path == "js/ads/jingcai.html") return html(featured_page(index_.titles(0, kFeatured)));
  if (path == "js/ads/qvodad.html" || path == "js/ads/bo.html" || path == "js/ads/tui.html") {
    return html(quiet_page());
  }
  // The service files: every switch off, no version offered, no notices, no popup.
  if (path == "lib/wen.txt") return text("0====0====0====0====0====0");
  if (path == "lib/gun.txt" || path == "lib/tan.txt") return text("");
  if (path == "tj/tj.asp") return SiteReply{204, "", "", {}, 0, 0, {}};
  if (path.rfind("qvod/", 0) == 0) return media(path, request);
  if (path.rfind("poster/", 0) == 0) return poster(path);
  return not_found();
}

SiteReply SiteRouter::home(const std::string& query) {
  HomeView view;
  view.total = index_.title_count();
  const int pages = std::max(1, (view.total + kTitlesPerPage - 1) / kTitlesPerPage);
  view.page = std::clamp(plain_number(field_or(query_fields(query), "p")), 1, pages);
  view.titles = index_.titles((view.page - 1) * kTitlesPerPage, kTitlesPerPage);
  view.folders = settings_.folders;
  for (const std::string& f : settings_.folders) {
    if (!folder_exists(f)) view.offline.push_back(f);
  }
  if (progress_) {
    view.progress_version = progress_->version();
    // Each title once, by its most recent place: in progress, or watched
    // with an episode after it.
    std::set<int> titles_seen;
    for (const auto& [episode_id, place] : recent_places()) {
      const auto episode = index_.episode_by_id(episode_id);
      if (!episode || !titles_seen.insert(episode->title_id).second) continue;
      const auto title = index_.title(episode->title_id);
      if (!title) continue;
      if (in_progress(place)) {
        if (view.continuing.size() < kPlaceRowLength) {
          view.continuing.push_back({*title, *episode, place});
        }
      } else if (place.watched && view.next_up.size() < kPlaceRowLength) {
        // The next in the title's order, by the episode's identity (extras
        // are never next).
        const auto next = index_.episode_beside(episode->id, 1);
        if (!next) continue;
        const auto next_place = progress_->entry(caller_.person, next->id);
        if (next_place && next_place->watched) continue;
        view.next_up.push_back({*title, *next, next_place.value_or(ProgressEntry{})});
      }
    }
  }
  return html(home_page(view));
}

SiteReply SiteRouter::title(const std::string& query) {
  // A title of loose files that now lead to their series shows the series.
  const int id = index_.current_title(plain_number(field_or(query_fields(query), "id")));
  const auto title = index_.title(id);
  if (!title) return not_found();
  const std::vector<EpisodeRow> episodes = index_.episodes(id);
  TitlePlaces places;
  if (progress_) {
    places.version = progress_->version();
    for (const EpisodeRow& e : episodes) {
      if (const auto place = progress_->entry(caller_.person, e.id)) places.by_episode[e.id] = *place;
    }
  }
  return html(title_page(*title, episodes, places));
}

std::vector<std::pair<int, ProgressEntry>> SiteRouter::recent_places() {
  return progress_ ? progress_->newest(caller_.person, kRecentPlaces)
                   : std::vector<std::pair<int, ProgressEntry>>{};
}

SiteReply SiteRouter::progress(const std::string& path, const SiteRequest& request) {
  if (!progress_) return SiteReply{503, kText, "no progress kept", {}, 0, 0, {}};
  if (path == "progress/version") return text(std::to_string(progress_->version()));
  if (path != "progress") return not_found();
  if (request.method == "POST") {
    // A write: only from the program (its own header; a page of another site
    // cannot send it), never a plain link or form.
    if (!request.client) return forbidden();
    if (request.body.size() > kMaxReportBytes) {
      return SiteReply{413, kText, "too large", {}, 0, 0, {}};
    }
    std::vector<ProgressReport> reports;
    for (const std::string& line : text_lines(request.body)) {
      if (auto report = parse_report_line(line)) reports.push_back(*report);
    }
    if (reports.empty()) return SiteReply{400, kText, "bad report", {}, 0, 0, {}};
    if (progress_->apply(caller_.person, reports, settings_.now_ms()) < 0) {
      return SiteReply{503, kText, "not stored", {}, 0, 0, {}};
    }
    return text("ok " + std::to_string(progress_->version()));
  }
  const int episode = plain_number(field_or(query_fields(request.query), "episode"));
  if (episode < 0) return SiteReply{400, kText, "bad episode", {}, 0, 0, {}};
  const auto place = progress_->entry(caller_.person, episode);
  if (!place) return text("");
  return text(place_line(ProgressPlace{
      place->position, place->duration, place->watched,
      std::max<std::int64_t>(0, settings_.now_ms() - place->at_ms)}));
}

SiteReply SiteRouter::lookup(const std::string& query, const std::string& base) {
  const auto fields = query_fields(query);
  const int id = index_.current_title(plain_number(field_or(fields, "id")));
  const int episode = plain_number(field_or(fields, "v1"));
  // One source per title: source 0.
  if (id < 0 || episode < 0 || field_or(fields, "v") != "0") return text("1");
  // The episode after or before the one that plays, by what it is: its
  // place may have changed since it started (files added, removed,
  // renamed). The reply then names the found episode's place too.
  const int after = plain_number(field_or(fields, "after"));
  const int before = plain_number(field_or(fields, "before"));
  const int from = after > 0 ? after : before;
  if (from > 0) {
    const auto playing = index_.episode_by_id(from);
    if (playing && playing->title_id == id) {
      const auto row = index_.episode_beside(from, after > 0 ? 1 : -1);
      if (!row) return text("1");
      return text(link_title(row->label.empty() ? row->name : row->label) + "$" +
                  media_address(base, *row) + "$qvod$" +
                  std::to_string(row->index));
    }
  }
  const auto row = index_.episode(id, episode);
  if (!row) return text("1");
  return text(link_title(row->label.empty() ? row->name : row->label) + "$" +
              media_address(base, *row) + "$qvod");
}

SiteReply SiteRouter::episode_list(const std::string& query, const std::string& base) {
  // id-source-episode-title-click; the title may be cut at a "-" of its own,
  // so the click is the last field.
  const std::vector<std::string> f = split(query, "-");
  if (f.size() < 5) return html(quiet_page());
  const int id = index_.current_title(plain_number(f[0]));
  const auto title = index_.title(id);
  if (!title) return html(quiet_page());
  const int current = plain_number(f[2]);
  // The click joins a source and an episode ("04": source 0, episode 4); "0" only shows the list.
  const std::string& click = f.back();
  const int activate = click.size() > 1 && click[0] == '0' ? plain_number(click.substr(1)) : -1;
  return html(episode_list_page(*title, index_.episodes(id), base, f[1] == "0" ? current : -1,
                                activate));
}

SiteReply SiteRouter::media(const std::string& path, const SiteRequest& request) {
  // qvod/TITLE/EPISODE.ext
  const std::vector<std::string> parts = split(path, "/");
  if (parts.size() != 3) return not_found();
  const int title_id = plain_number(parts[1]);
  const std::string& file = parts[2];
  const std::size_t dot = file.find('.');
  const int episode_id = plain_number(file.substr(0, dot));
  const auto row = index_.episode_by_id(episode_id);
  // A title grouped anew keeps its old addresses working.
  if (!row || (row->title_id != title_id && index_.current_title(title_id) != row->title_id)) {
    // The titles of a library folder that is away are hidden: a history row
    // of one is told that its folder is away, not that the file is gone.
    for (const std::string& f : settings_.folders) {
      if (!folder_exists(f)) {
        return SiteReply{503, kText, "library folder away", {}, 0, 0,
                         {{"Status", kFolderAwayReason}}};
      }
    }
    return not_found();
  }
  const std::string ext = extension_of(row->path);
  const std::string rest = dot == std::string::npos ? "" : file.substr(dot + 1);
  if (rest != ext) return rest.empty() ? not_found() : subtitles(*row, rest, request);
  const std::string type = video_content_type(ext);
  // Opened now and checked as opened: a link may have been pointed
  // elsewhere since the scan, or be swapped while this runs.
  FileDescriptor opened = type.empty() ? FileDescriptor()
                                       : open_inside(row->path, resolve_folders(settings_.served_folders));
  struct stat st {};
  if (!opened || fstat(opened.get(), &st) != 0) return not_found();
  SiteReply reply{200, type, "", std::move(opened), 0, st.st_size, {{"Accept-Ranges", "bytes"}}};
  // A file replaced under the same address (a new copy of an episode) gets
  // new validators: a client holding a part fetched before can tell.
  reply.headers.emplace_back("ETag", file_validator(st));
  reply.headers.emplace_back("Last-Modified", http_date(st.st_mtime));
  const ByteRangeAnswer range = answer_range(request.range, st.st_size);
  if (range.kind == ByteRangeAnswer::Unsatisfiable) {
    reply = SiteReply{416, kText, "", {}, 0, 0, {}};
    reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(st.st_size));
    return reply;
  }
  if (range.kind == ByteRangeAnswer::Partial) {
    reply.status = 206;
    reply.offset = range.first;
    reply.length = range.length;
    reply.headers.emplace_back("Content-Range",
                               "bytes " + std::to_string(range.first) + "-" +
                                   std::to_string(range.first + range.length - 1) + "/" +
                                   std::to_string(st.st_size));
  }
  return reply;
}

SiteReply SiteRouter::poster(const std::string& path) {
  const std::string name = path.substr(7);
  const std::size_t dot = name.find('.');
  const int id = plain_number(name.substr(0, dot));
  if (id < 0 || dot == std::string::npos || name.substr(dot) != ".jpg") return not_found();
  const std::string file = join_path(settings_.poster_folder, std::to_string(id) + ".jpg");
  FileDescriptor opened(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  struct stat st {};
  if (!opened || fstat(opened.get(), &st) != 0 || !S_ISREG(st.st_mode)) return not_found();
  return SiteReply{200, "image/jpeg", "", std::move(opened), 0, st.st_size,
                   {{"Cache-Control", "max-age=3600"}}};
}

SiteReply SiteRouter::tv(const std::string& page, const std::string& query) {
  const std::string playlist = tv_playlist_path(settings_.config_file, settings_.app_folder);
  const auto shared = tv_playlist_.channels(playlist);
  const std::vector<TvChannel>& channels = *shared;
  if (page == "list.htm") {
    // Paged: a page of channels, whatever the playlist's length.
    return html(tv_list_page(channels, static_cast<std::size_t>(std::max(
                                           0, plain_number(field_or(query_fields(query), "p"))))));
  }
  if (page == "ad.htm") return html(tv_help_page(!channels.empty(), playlist));
  if (page == "zevuvo.htm") {
    const int key = plain_number(query);
    if (key < 0 || static_cast<std::size_t>(key) >= channels.size()) {
      return html(tv_help_page(!channels.empty(), playlist));
    }
    return html(tv_channel_page(channels[static_cast<std::size_t>(key)]));
  }
  return not_found();
}

}  // namespace morvel
