#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/file_descriptor.h"
#include "library/library_index.h"
#include "library/progress_store.h"
#include "library/tv_playlist.h"

namespace morvel {

struct SiteRequest {
  std::string method = "GET";
  std::string path;   // as it came over the wire, from its leading "/"
  std::string query;  // as it came, without "?"
  std::string host;   // the Host header
  std::string range;  // the Range header
  std::string origin;  // the Origin header ("" without one)
  bool client = false; // carries the program's own header (kClientHeader)
  std::string body;    // of a POST
};

// An access token of the server and whose it is: "" for the household's,
// else a person's name. Each person's progress is kept apart.
struct ServerToken {
  std::string token;
  std::string person;
  bool operator==(const ServerToken&) const = default;
};

struct SiteReply {
  int status = 200;
  std::string content_type;
  std::string body;
  // A file part instead of a body: `length` bytes from `offset` of `file`,
  // opened (and checked) by the router, so nothing can change what it is
  // between the check and the sending.
  FileDescriptor file;
  std::int64_t offset = 0;
  std::int64_t length = 0;
  // A header "Status" (as in CGI) is not sent: its value is the status
  // line's phrase instead of the usual one.
  std::vector<std::pair<std::string, std::string>> headers;
};

struct SiteSettings {
  std::string token;  // first path segment every request must carry; "" on loopback
  // The served address, "HOST:PORT" ("[V6]:PORT"): for requests without a
  // usable Host, and, without a token, one of the Host values answered.
  std::string fallback_host;
  std::string config_file;
  std::string app_folder;
  std::vector<std::string> folders;           // the library folders as configured
  // The folders served (the demo's too): nothing outside them is served. They
  // are resolved at each request, since one may appear after the start.
  std::vector<std::string> served_folders;
  std::string poster_folder;
  // Tokens of persons, each with a progress of their own. A request whose
  // first segment is one of them is that person's (on loopback too); others
  // are the household's ("").
  std::vector<ServerToken> persons;
  // The server's clock, milliseconds since the epoch: progress reports are
  // dated by it.
  std::function<std::int64_t()> now_ms;
  // Whether a host name (lower case, no port) is one this machine is reached
  // by. With a token every Host is answered, but addresses handed out are
  // built from it only when it is one of these (else from fallback_host);
  // unset, only loopback names and the served address count.
  std::function<bool(const std::string& name)> own_name;
  // The skin of the window the pages are for, asked at each page (unset: the
  // pages' own accent; morvel-server serves windows of any skin).
  std::function<int()> skin;
};

// Answers one request of the library's site from the index: the pages, the
// lookup, the service files and the media. Never serves a file that is not
// an indexed video inside the library folders (or a poster it made).
// Without a token it answers only requests whose Host names the served
// address or a loopback name at the served port (403 otherwise): a web page
// that points its own domain name at 127.0.0.1 (DNS rebinding) sends its own
// name. With a token the token is the defence and any Host is answered.
class SiteRouter {
public:
  // `progress` may be null: no progress is kept then (the paths answer 503).
  SiteRouter(LibraryIndex& index, SiteSettings settings, ProgressStore* progress = nullptr);
  SiteReply answer(const SiteRequest& request);

private:
  SiteReply route(const std::string& path, const SiteRequest& request);
  SiteReply home(const std::string& query);
  SiteReply title(const std::string& query);
  // progress, progress/version: the caller's places (progress_report.h).
  SiteReply progress(const std::string& path, const SiteRequest& request);
  // The caller's most recently reported episodes, by episode id.
  std::vector<std::pair<int, ProgressEntry>> recent_places();
  SiteReply lookup(const std::string& query, const std::string& base);
  SiteReply episode_list(const std::string& query, const std::string& base);
  SiteReply media(const std::string& path, const SiteRequest& request);
  // The subtitle listing ("E.subs") or subtitle file ("E.N.NAME") of an
  // episode; in site_subtitles.cpp.
  SiteReply subtitles(const EpisodeRow& episode, const std::string& rest,
                      const SiteRequest& request);
  SiteReply poster(const std::string& path);
  SiteReply tv(const std::string& page, const std::string& query);
  // Whether the request's Host names this server, so that addresses built
  // from it lead back here.
  bool names_this_server(const std::string& host) const;
  std::string base_for(const SiteRequest& request) const;
  bool host_answered(const std::string& host) const;
  // The request comes from a page of another site (its Origin names one).
  bool cross_site(const SiteRequest& request) const;

  LibraryIndex& index_;
  SiteSettings settings_;
  ProgressStore* progress_;
  // The request being answered: the token it carried and whose it is.
  ServerToken caller_;
  TvPlaylist tv_playlist_;
};

}  // namespace morvel
