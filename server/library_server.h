#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <functional>
#include <thread>
#include <vector>

#include "server/http_listener.h"
#include "library/site_router.h"

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _SoupServer SoupServer;

namespace morvel {

class IndexKeeper;
class LibraryIndex;
class SiteRouter;

struct LibraryServerOptions {
  std::string app_folder;   // holds the index file ("library.db") and tv.m3u
  std::string config_file;  // [Server] Library and Tv
  std::vector<std::string> folders;  // the library folders
  // Served instead when the library folders hold no video at all.
  std::string demo_folder;
  // Posters go into a folder of this one named by the index's identity.
  std::string poster_folder;
  // The index file; "" for the application folder's "library.db".
  std::string index_file;
  std::string listen_host = "127.0.0.1";
  // Ports tried in order; 0 lets the system choose.
  std::vector<int> ports{0};
  // Try the ports this app folder's window used ("library.port" in the app
  // folder, common/library_ports.h) before the others, and add the one taken
  // to them: history rows keep media addresses with the port.
  bool remember_port = false;
  // Every request must carry a random token as its first path segment (set
  // for any address other than loopback).
  bool require_token = false;
  // The tokens to serve (server_tokens.h): the household's ("" person) is the
  // one required when require_token is set (a random one when none is
  // given); persons' tokens give their own progress on any address.
  std::vector<ServerToken> tokens;
  std::chrono::milliseconds rescan_interval{10000};
  // Read durations and make posters in the background (libmpv).
  bool probe_media = true;
  HttpListenerLimits limits;
  // The skin of the window served, asked from the server's thread at each
  // page: the pages take its accent. Unset: the pages' own.
  std::function<int()> skin;
};

// The library's HTTP server: a SoupServer with its own thread and main
// context (the window's text fetches block the window's loop, so a server on
// that loop could never answer them), over the index that an IndexKeeper
// keeps up to date on another thread. Requests that need the index wait for
// its first scan when the index has never been filled.
class LibraryServer {
public:
  explicit LibraryServer(LibraryServerOptions options);
  ~LibraryServer();
  LibraryServer(const LibraryServer&) = delete;
  LibraryServer& operator=(const LibraryServer&) = delete;

  // Listens (and returns as soon as it does), then opens the index, serves
  // and indexes on threads of its own. The base address
  // ("http://HOST:PORT/" with the token segment when there is one), or ""
  // with `error` set when no port could be taken.
  std::string start(std::string* error = nullptr);
  // The base address for another token (a person's), once started.
  std::string address_for(const std::string& token) const;
  // Scans the folders again now (new files otherwise show within the interval).
  void rescan();

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

// The window's own server: on loopback, at the port its application folder
// used first (else one it used since, else 8660, else any), over the folders of its configuration,
// with the demo clips of <app folder>/demo for a user without videos.
LibraryServerOptions window_library_options(const std::string& app_folder,
                                            const std::string& config_file);

// The index file of an application folder.
std::string library_index_file(const std::string& app_folder);
// The index file for these library folders: "library.db" for the configured
// ones, else one named by the folders ("library-XXXXXXXX.db"), so servers of
// other folders sharing the application folder never touch each other's ids.
std::string library_index_file(const std::string& app_folder,
                               const std::vector<std::string>& folders,
                               const std::vector<std::string>& configured);
// A random access token: 32 hexadecimal digits from the system's random source.
std::string random_token();
// True for 127.0.0.0/8, ::1 and "localhost".
bool is_loopback_host(const std::string& host);

}  // namespace morvel
