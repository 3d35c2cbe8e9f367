#pragma once
#include <map>
#include <mutex>
#include <string>

#include "adapters/linux/prefetched_part.h"

struct mpv_handle;
struct mpv_stream_cb_info;

namespace morvel {

struct MpvApi;

// Lets the engine read a prefetched part as the stream "morvelcache://N":
// the cached bytes come from the file, the rest from the item's address with
// HTTP range requests made on the engine's reading thread. Must outlive the
// engine core it is installed in.
class PrefetchStreams {
public:
  // False when the engine refuses the protocol.
  bool install(const MpvApi& api, mpv_handle* mpv);
  // The address for the engine to open; the stream owns the part from then on.
  std::string add(PrefetchedPart part);

private:
  static int open(void* self, char* uri, mpv_stream_cb_info* info);

  std::mutex mutex_;
  std::map<long, PrefetchedPart> parts_;
  long next_ = 1;
};

}  // namespace morvel
