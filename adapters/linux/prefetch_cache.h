#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "adapters/linux/prefetched_part.h"

typedef struct _SoupSession SoupSession;

namespace morvel {

// Fetches the start of the next network item ahead of time, on the main loop,
// into a cache file: at most `limit` bytes, one item at a time (a new address
// replaces the one before). Playing that address later takes the part over.
// The files are removed when taken over, replaced or when the cache goes;
// files left by a run that died are removed by the next one.
class PrefetchCache {
public:
  PrefetchCache(std::string folder, std::int64_t limit);
  ~PrefetchCache();
  PrefetchCache(const PrefetchCache&) = delete;
  PrefetchCache& operator=(const PrefetchCache&) = delete;

  // "$XDG_CACHE_HOME/morvel/prefetch".
  static std::string default_folder();

  void start(const std::string& url);
  // The part held for this address, if any: the fetch stops where it is and
  // the caller owns what was fetched.
  std::optional<PrefetchedPart> take(const std::string& url);

private:
  struct Fetch;
  static void on_sent(void* source, void* result, void* data);
  static void on_read(void* source, void* result, void* data);
  void read_next(Fetch& fetch);
  bool accept_reply(Fetch& fetch);
  bool append(const char* data, std::size_t size);
  void fetch_over();
  void abandon_fetch();
  void drop();
  void remove_stale_files() const;

  std::string folder_;
  std::int64_t limit_;
  SoupSession* session_;
  std::string url_;
  std::string path_;
  int fd_ = -1;
  std::int64_t bytes_ = 0;
  FileIdentity file_;
  Fetch* fetch_ = nullptr;
};

}  // namespace morvel
