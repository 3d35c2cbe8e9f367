#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/file_descriptor.h"
#include "library/library_index.h"
#include "library/tv_playlist.h"

namespace morvel {

struct SiteRequest {
  std::string method = "GET";
  std::string path;   // as it came over the wire, from its leading "/"
  std::string query;  // as it came, without "?"
  std::string host;   // the Host header
  std::string range;  // the Range header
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
  SiteRouter(LibraryIndex& index, SiteSettings settings)
      : index_(index), settings_(std::move(settings)) {}
  SiteReply answer(const SiteRequest& request);

private:
  SiteReply route(const std::string& path, const SiteRequest& request);
  SiteReply home(const std::string& query);
  SiteReply lookup(const std::string& query, const std::string& base);
  SiteReply episode_list(const std::string& query, const std::string& base);
  SiteReply media(const std::string& path, const SiteRequest& request);
  // The subtitle listing ("E.subs") or subtitle file ("E.N.SUFFIX") of an
  // episode; in site_subtitles.cpp.
  SiteReply subtitles(const EpisodeRow& episode, const std::string& rest,
                      const SiteRequest& request);
  SiteReply poster(const std::string& path);
  SiteReply tv(const std::string& page, const std::string& query);
  std::string base_for(const SiteRequest& request) const;
  bool host_answered(const std::string& host) const;

  LibraryIndex& index_;
  SiteSettings settings_;
  TvPlaylist tv_playlist_;
};

}  // namespace morvel
