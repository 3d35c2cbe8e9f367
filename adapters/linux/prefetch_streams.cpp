/*
 * Serves prefetched parts to the engine through a read-only stream protocol of its own. add()
 * files a part under a fresh number and returns its address; when the engine opens that address,
 * open() takes the part out of the map under the mutex, wraps it in a PartStream, checks with a
 * HEAD request that the server still holds the same file, and hands the engine callbacks that
 * route read, seek, size, cancel and close to that stream. Reads below the cached byte count come
 * from the part's file; reads past it come from a ranged GET, reopened whenever the position has
 * moved away from where that request stands.
 */
#include "adapters/linux/prefetch_streams.h"

#include <libsoup/soup.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "adapters/linux/mpv_library.h"

namespace morvel {
namespace {

constexpr const char* kProtocol = "morvelcache";

// One open stream. Every call but cancel() comes from the engine's reading
// thread; the HTTP session is that thread's own.
class PartStream {
public:
  // The cancellable is what lets cancel(), called from another thread, break off a send or a read
  // that is blocking the reading thread.
  explicit PartStream(PrefetchedPart part)
      : part_(std::move(part)),
        session_(soup_session_new_with_options("timeout", 30u, nullptr)),
        cancellable_(g_cancellable_new()) {}

  ~PartStream() {
    close_remote();
    g_object_unref(cancellable_);
    g_object_unref(session_);
  }

  // Asks the server, once, before any cached byte is read, whether the
  // address still names the file the part came from (the next episode may
  // have been replaced by another copy since it was fetched ahead). Another
  // file is read from the server alone; a server that does not answer leaves
  // the part as all there is to play.
  void check_same_file() {
    SoupMessage* head = soup_message_new("HEAD", part_.url().c_str());
    if (!head) return;
    GError* error = nullptr;
    GInputStream* body = soup_session_send(session_, head, cancellable_, &error);
    if (!body) {
      g_error_free(error);
      g_object_unref(head);
      return;
    }
    g_input_stream_close(body, nullptr, nullptr);
    g_object_unref(body);
    const guint status = soup_message_get_status(head);
    SoupMessageHeaders* headers = soup_message_get_response_headers(head);
    FileIdentity now;
    if (status == SOUP_STATUS_OK &&
        soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH) {
      now.total = soup_message_headers_get_content_length(headers);
    }
    const char* etag = soup_message_headers_get_one(headers, "ETag");
    const char* modified = soup_message_headers_get_one(headers, "Last-Modified");
    now.etag = etag ? etag : "";
    now.last_modified = modified ? modified : "";
    // A failed reply (a 404, say) or a validator that differs sets cached_ to 0, so every read
    // then goes to the server, and takes the reply's size instead, -1 when it gave none.
    if (!SOUP_STATUS_IS_SUCCESSFUL(status) || !same_file(part_.file(), now)) {
      cached_ = 0;
      total_ = now.total;
    }
    g_object_unref(head);
  }

  // A known size reached reads as 0, the end of the stream. For example, with cached_ 1000 and
  // position 990, a read of 100 returns 10 cached bytes, and the next read, at 1000, goes to the
  // server.
  std::int64_t read(char* buffer, std::uint64_t wanted) {
    if (total_ >= 0 && position_ >= total_) return 0;
    if (position_ < cached_) return read_cached(buffer, wanted);
    return read_remote(buffer, wanted);
  }

  std::int64_t seek(std::int64_t offset) {
    // Only the position moves here; read_remote reopens the request on the next read when the
    // positions differ. An offset equal to the size is allowed, and reads from it return 0.
    if (offset < 0 || (total_ >= 0 && offset > total_)) return MPV_ERROR_GENERIC;
    position_ = offset;
    return offset;
  }

  std::int64_t size() const {
    return total_ >= 0 ? total_ : std::int64_t{MPV_ERROR_UNSUPPORTED};
  }

  void cancel() { g_cancellable_cancel(cancellable_); }

private:
  std::int64_t read_cached(char* buffer, std::uint64_t wanted) {
    // Clamped to the cached bytes left, so a cached read never runs past what the file holds.
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>(wanted, static_cast<std::uint64_t>(cached_ - position_)));
    ssize_t got;
    do {
      got = ::pread(part_.fd(), buffer, count, position_);
    } while (got < 0 && errno == EINTR);
    // A short file (0 from pread) counts as an error, not as the end, since the part claims those
    // bytes.
    if (got <= 0) return -1;
    position_ += got;
    return got;
  }

  std::int64_t read_remote(char* buffer, std::uint64_t wanted) {
    if (g_cancellable_is_cancelled(cancellable_)) return -1;
    // Opens when there is no request yet, or when a seek left position_ away from where the open
    // request stands.
    if ((!remote_ || remote_position_ != position_) && !open_remote()) return -1;
    GError* error = nullptr;
    const gssize got = g_input_stream_read(remote_, buffer, static_cast<gsize>(wanted),
                                           cancellable_, &error);
    if (got < 0) {
      g_error_free(error);
      // Closed so that the next read starts a fresh request from position_.
      close_remote();
      return -1;
    }
    position_ += got;
    remote_position_ += got;
    return got;
  }

  // Asks for the item from the current position on.
  bool open_remote() {
    close_remote();
    message_ = soup_message_new("GET", part_.url().c_str());
    if (!message_) return false;
    // An end of -1 asks for everything from position_ on.
    soup_message_headers_set_range(soup_message_get_request_headers(message_), position_, -1);
    GError* error = nullptr;
    remote_ = soup_session_send(session_, message_, cancellable_, &error);
    if (!remote_) {
      g_error_free(error);
      close_remote();
      return false;
    }
    const guint status = soup_message_get_status(message_);
    SoupMessageHeaders* headers = soup_message_get_response_headers(message_);
    goffset start = 0, end = 0, total = 0;
    // Accepted: a 206 whose range starts exactly at position_, or a 200 whose body can be skipped
    // forward to position_. Anything else fails the read.
    const bool ok =
        (status == SOUP_STATUS_PARTIAL_CONTENT &&
         soup_message_headers_get_content_range(headers, &start, &end, &total) &&
         start == position_) ||
        (status == SOUP_STATUS_OK && skip_to_position());
    if (!ok) {
      close_remote();
      return false;
    }
    remote_position_ = position_;
    return true;
  }

  // A server without ranges sends the item from its start.
  bool skip_to_position() {
    std::int64_t left = position_;
    // At most 1 MiB per skip: a position of 3 MiB takes three skips. A skip of 0 or an error (a
    // body shorter than the position, a cancel) fails.
    while (left > 0) {
      const gssize skipped =
          g_input_stream_skip(remote_, static_cast<gsize>(std::min<std::int64_t>(left, 1 << 20)),
                              cancellable_, nullptr);
      if (skipped <= 0) return false;
      left -= skipped;
    }
    return true;
  }

  void close_remote() {
    if (remote_) g_object_unref(remote_);
    if (message_) g_object_unref(message_);
    remote_ = nullptr;
    message_ = nullptr;
    // -1 never equals a valid position, so the next remote read reopens.
    remote_position_ = -1;
  }

  PrefetchedPart part_;
  // These initializers read part_, which works only because part_ is declared above them and is
  // therefore initialized first.
  std::int64_t cached_ = part_.bytes();   // bytes of the part to read: 0 for another file
  std::int64_t total_ = part_.total();    // the file's size, < 0 when unknown
  std::int64_t position_ = 0;
  SoupSession* session_;
  GCancellable* cancellable_;
  SoupMessage* message_ = nullptr;
  GInputStream* remote_ = nullptr;
  std::int64_t remote_position_ = -1;
};

PartStream& stream(void* cookie) { return *static_cast<PartStream*>(cookie); }

}  // namespace

bool PrefetchStreams::install(const MpvApi& api, mpv_handle* mpv) {
  return api.stream_cb_add_ro(mpv, kProtocol, this, &PrefetchStreams::open) >= 0;
}

std::string PrefetchStreams::add(PrefetchedPart part) {
  std::lock_guard lock(mutex_);
  // Numbers start at 1 and each add takes the next one, so no two parts share an address.
  const long id = next_++;
  parts_.emplace(id, std::move(part));
  return std::string(kProtocol) + "://" + std::to_string(id);
}

int PrefetchStreams::open(void* self, char* uri, mpv_stream_cb_info* info) {
  auto& streams = *static_cast<PrefetchStreams*>(self);
  const char* id_text = std::strstr(uri, "://");
  if (!id_text) return MPV_ERROR_LOADING_FAILED;
  // Text that is not a number gives 0, which never names a part, so the open fails.
  const long id = std::strtol(id_text + 3, nullptr, 10);
  std::unique_lock lock(streams.mutex_);
  auto found = streams.parts_.find(id);
  if (found == streams.parts_.end()) return MPV_ERROR_LOADING_FAILED;
  // The part leaves the map, so each address opens once; a second open finds nothing and fails.
  auto* opened = new PartStream(std::move(found->second));
  streams.parts_.erase(found);
  // Unlocked before the HEAD request, which blocks on the network, so that add() from other
  // threads does not wait on it.
  lock.unlock();
  opened->check_same_file();

  info->cookie = opened;
  info->read_fn = [](void* cookie, char* buffer, std::uint64_t size) {
    return stream(cookie).read(buffer, size);
  };
  info->seek_fn = [](void* cookie, std::int64_t offset) { return stream(cookie).seek(offset); };
  info->size_fn = [](void* cookie) { return stream(cookie).size(); };
  info->cancel_fn = [](void* cookie) { stream(cookie).cancel(); };
  // Deleting the stream closes its request and session, and the part's destructor closes the cache
  // file.
  info->close_fn = [](void* cookie) { delete static_cast<PartStream*>(cookie); };
  return 0;
}

}  // namespace morvel
