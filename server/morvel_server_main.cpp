// morvel-server: the library server without a window, for one library shared
// by several machines. Prints its base address as the first line.
#include <arpa/inet.h>
#include <glib-unix.h>
#include <glib.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "parts/app/config_file.h"
#include "common/app_folder.h"
#include "common/paths.h"
#include "common/text.h"
#include "library/library_folders.h"
#include "server/descriptor_limit.h"
#include "server/library_server.h"
#include "server/server_lock.h"
#include "server/server_tokens.h"

namespace {

using namespace morvel;

// The first IPv4 address of an interface that is up, not loopback.
std::string first_outside_address() {
  ifaddrs* list = nullptr;
  // On failure the address is empty, and reachable then leaves the wildcard in place.
  if (getifaddrs(&list) != 0) return {};
  std::string found;
  // The loop stops at the first match; interfaces without an address or not IPv4 are skipped.
  for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    // Skips any 127.x.x.x address.
    if (std::string(text).rfind("127.", 0) != 0) found = text;
  }
  freeifaddrs(list);
  return found;
}

constexpr int kDefaultPort = 8661;

// Returns 2 so main can use it directly as the exit status.
int usage() {
  std::cerr << "usage: morvel-server [--listen ADDR:PORT] [--person NAME]... [--new-token] "
               "[FOLDER...]\n"
               "  default: --listen 127.0.0.1:"
            << kDefaultPort
            << " and the library folders of config.dll\n"
               "  --person NAME  an address of NAME's own (their own progress); may repeat\n"
               "  --new-token    new addresses: the old ones stop working\n";
  return 2;
}

// The outside address in place of a wildcard one, so the printed address
// works from other machines.
std::string reachable(std::string address, const std::string& host) {
  // Only the two wildcard hosts are rewritten; any other host is already the one clients use.
  if (host != "0.0.0.0" && host != "::") return address;
  const std::string outside = first_outside_address();
  const std::string wildcard = host == "::" ? "[::]" : "0.0.0.0";
  const std::size_t at = address.find(wildcard);
  if (!outside.empty() && at != std::string::npos) address.replace(at, wildcard.size(), outside);
  return address;
}

}  // namespace

int main(int argc, char** argv) {
  morvel::raise_descriptor_limit();   // room for many clients, slow ones included
  std::string host = "127.0.0.1";
  // Not the window's 8660: both run on one machine.
  int port = kDefaultPort;
  std::vector<std::string> folders;
  std::vector<std::string> persons;
  bool new_token = false;
  // Options that take a value match only when one follows; a trailing "--person" falls through to
  // the "--" branch and prints usage.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--new-token") {
      new_token = true;
    } else if (arg == "--person" && i + 1 < argc) {
      const std::string name = argv[++i];
      if (!valid_person_name(name)) {
        std::cerr << "morvel-server: a person's name has no blanks, control characters or "
                     "\"/\" and at most 64 bytes\n";
        return 2;
      }
      persons.push_back(name);
    } else if (arg == "--listen" && i + 1 < argc) {
      const std::string value = argv[++i];
      // Splitting at the last colon lets "[::1]:8661" give host "[::1]" before the brackets are
      // stripped.
      const std::size_t colon = value.rfind(':');
      if (colon == std::string::npos) return usage();
      host = value.substr(0, colon);
      if (host.size() > 1 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
      }
      const auto p = parse_int(value.substr(colon + 1));
      // Port 0 is accepted and lets the system choose.
      if (!p || *p < 0 || *p > 65535 || host.empty()) return usage();
      port = *p;
    } else if (arg == "--help" || arg == "-h" || arg.rfind("--", 0) == 0) {
      return usage();
    } else {
      // Relative folders are made absolute against the working directory, so the index name does
      // not depend on where the server was started.
      folders.push_back(is_absolute_path(arg)
                            ? arg
                            : join_path(std::filesystem::current_path().string(), arg));
    }
  }
  const std::string app_folder = locate_app_folder();
  const std::string config = join_path(app_folder, kConfigFileName);
  const std::vector<std::string> configured = library_folders(config);
  // Without folders the configured ones are used, and the index file is then "library.db".
  if (folders.empty()) folders = configured;

  // Ends cleanly on SIGINT and SIGTERM, from the moment the address is out.
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const auto quit = [](gpointer l) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(l));
    return G_SOURCE_REMOVE;
  };
  g_unix_signal_add(SIGINT, quit, loop);
  g_unix_signal_add(SIGTERM, quit, loop);

  LibraryServerOptions options;
  options.app_folder = app_folder;
  options.config_file = config;
  options.folders = folders;
  // Other folder lists get their own index file, so their ids never mix with the window's.
  options.index_file = library_index_file(app_folder, folders, configured);
  options.poster_folder = join_path(g_get_user_cache_dir(), "morvel/posters");
  options.listen_host = host;
  options.ports = {port};
  // Any host other than loopback requires the token segment.
  options.require_token = !is_loopback_host(host);
  // A second copy over the same folders and the same application folder
  // would share one index with the first: it says so and stops instead.
  const ServerLock lock(options.index_file);
  // A holder of 0 means the lock failed for another reason; a positive holder is the other
  // process's id.
  if (!lock.held()) {
    if (lock.holder() != 0) {
      std::cerr << "morvel-server: another morvel-server";
      if (lock.holder() > 0) std::cerr << " (process " << lock.holder() << ")";
      std::cerr << " already serves these folders from the application folder " << app_folder
                << "; its address is the first line it printed. Use that one, stop it first, "
                   "or give this one other folders.\n";
    } else {
      std::cerr << "morvel-server: cannot lock the library's index: " << lock.error() << "\n";
    }
    return 1;
  }
  // The addresses last: the tokens are made once and kept beside the index.
  std::string token_error;
  // Tokens are read from, or written to, a file next to the index, so the addresses stay the same
  // across restarts unless --new-token is given.
  const auto tokens = kept_tokens(tokens_file_for(options.index_file), options.require_token,
                                  persons, new_token, &token_error);
  if (!tokens) {
    std::cerr << "morvel-server: cannot keep the access tokens: " << token_error << "\n";
    return 1;
  }
  options.tokens = *tokens;
  LibraryServer server(options);
  std::string error;
  std::string base = server.start(&error);
  if (base.empty()) {
    std::cerr << "morvel-server: cannot listen on " << host << ":" << port << ": " << error
              << "\n(another program, or another morvel-server, may hold that port: choose "
                 "another with --listen "
              << host << ":PORT)\n";
    return 1;
  }
  // The first stdout line is the household address; each person's address follows with the name
  // after it.
  std::cout << reachable(base, host) << std::endl;
  for (const ServerToken& t : *tokens) {
    if (!t.person.empty()) {
      std::cout << reachable(server.address_for(t.token), host) << " " << t.person << std::endl;
    }
  }
  for (const std::string& f : folders) {
    std::cerr << "library folder: " << f << "\n";
    std::error_code ec;
    // A missing folder only warns; the server keeps running.
    if (!std::filesystem::is_directory(f, ec)) {
      std::cerr << "morvel-server: warning: " << f
                << " is not there now; its titles are served once it appears\n";
    }
  }

  // Runs until SIGINT or SIGTERM; the server and lock are then destroyed on return, which stops
  // the server thread.
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
