#include "adapters/linux/prefetch_cache.h"

#include <fcntl.h>
#include <libsoup/soup.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

namespace morvel {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
constexpr const char* kPrefix = "prefetch-";
constexpr const char* kSuffix = ".part";

// Several caches in one process never share a file name.
std::atomic<int> next_serial{1};

// "prefetch-PID-N.part": the process that owns the file.
std::optional<long> owner_of(const std::string& name) {
  const std::string prefix(kPrefix), suffix(kSuffix);
  if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::nullopt;
  }
  const std::string rest = name.substr(prefix.size());
  std::size_t used = 0;
  try {
    const long pid = std::stol(rest, &used);
    if (used == 0 || rest[used] != '-' || pid <= 0) return std::nullopt;
    return pid;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

struct PrefetchCache::Fetch {
  PrefetchCache* owner;        // null once the cache gave up on this fetch
  GCancellable* cancellable;
  SoupMessage* message;
  GInputStream* body = nullptr;

  ~Fetch() {
    if (body) g_object_unref(body);
    g_object_unref(message);
    g_object_unref(cancellable);
  }
};

PrefetchCache::PrefetchCache(std::string folder, std::int64_t limit)
    : folder_(std::move(folder)),
      limit_(std::max<std::int64_t>(limit, 1)),
      session_(soup_session_new_with_options("timeout", 30u, nullptr)) {
  remove_stale_files();
}

PrefetchCache::~PrefetchCache() {
  drop();
  g_object_unref(session_);
}

std::string PrefetchCache::default_folder() {
  return (std::filesystem::path(g_get_user_cache_dir()) / "morvel" / "prefetch").string();
}

void PrefetchCache::start(const std::string& url) {
  if (url == url_ && fd_ >= 0) return;  // already held or under way
  drop();
  SoupMessage* message = soup_message_new("GET", url.c_str());
  if (!message) return;
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  path_ = (std::filesystem::path(folder_) /
           (kPrefix + std::to_string(getpid()) + "-" + std::to_string(next_serial++) + kSuffix))
              .string();
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    g_object_unref(message);
    path_.clear();
    return;
  }
  url_ = url;
  // An open range, read up to the limit: some servers (libsoup 3.2's among
  // them) mishandle a range that runs past the end of a short item.
  soup_message_headers_set_range(soup_message_get_request_headers(message), 0, -1);
  fetch_ = new Fetch{this, g_cancellable_new(), message};
  soup_session_send_async(session_, message, G_PRIORITY_LOW, fetch_->cancellable,
                          reinterpret_cast<GAsyncReadyCallback>(&PrefetchCache::on_sent), fetch_);
}

std::optional<PrefetchedPart> PrefetchCache::take(const std::string& url) {
  if (url.empty() || url != url_ || fd_ < 0) return std::nullopt;
  // Every write happens on this thread, so what is in the file now is whole.
  abandon_fetch();
  std::optional<PrefetchedPart> part;
  if (bytes_ > 0) part.emplace(url_, std::exchange(fd_, -1), bytes_, file_);
  drop();  // the file's name goes; the open descriptor keeps its bytes
  return part;
}

void PrefetchCache::on_sent(void* source, void* result, void* data) {
  auto* fetch = static_cast<Fetch*>(data);
  GError* error = nullptr;
  fetch->body = soup_session_send_finish(SOUP_SESSION(source), G_ASYNC_RESULT(result), &error);
  if (error) g_error_free(error);
  PrefetchCache* owner = fetch->owner;
  if (!owner) {
    delete fetch;
    return;
  }
  if (!fetch->body || !owner->accept_reply(*fetch)) {
    owner->fetch_over();
    return;
  }
  owner->read_next(*fetch);
}

bool PrefetchCache::accept_reply(Fetch& fetch) {
  SoupMessageHeaders* headers = soup_message_get_response_headers(fetch.message);
  // The part is good only for the file it came from (checked when it is played).
  const char* etag = soup_message_headers_get_one(headers, "ETag");
  const char* modified = soup_message_headers_get_one(headers, "Last-Modified");
  file_.etag = etag ? etag : "";
  file_.last_modified = modified ? modified : "";
  switch (soup_message_get_status(fetch.message)) {
    case SOUP_STATUS_PARTIAL_CONTENT: {
      goffset start = 0, end = 0, total = -1;
      if (!soup_message_headers_get_content_range(headers, &start, &end, &total) || start != 0) {
        return false;
      }
      file_.total = total;
      return true;
    }
    case SOUP_STATUS_OK:
      // A server without ranges sends it all: keep the start of it.
      file_.total = soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH
                        ? soup_message_headers_get_content_length(headers)
                        : -1;
      return true;
    default:
      return false;
  }
}

void PrefetchCache::read_next(Fetch& fetch) {
  const auto want = static_cast<gsize>(std::min<std::int64_t>(kChunk, limit_ - bytes_));
  g_input_stream_read_bytes_async(fetch.body, want, G_PRIORITY_LOW, fetch.cancellable,
                                  reinterpret_cast<GAsyncReadyCallback>(&PrefetchCache::on_read),
                                  &fetch);
}

void PrefetchCache::on_read(void* source, void* result, void* data) {
  auto* fetch = static_cast<Fetch*>(data);
  GError* error = nullptr;
  GBytes* chunk =
      g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), G_ASYNC_RESULT(result), &error);
  if (error) g_error_free(error);
  PrefetchCache* owner = fetch->owner;
  if (!owner) {
    if (chunk) g_bytes_unref(chunk);
    delete fetch;
    return;
  }
  gsize size = 0;
  const char* bytes = chunk ? static_cast<const char*>(g_bytes_get_data(chunk, &size)) : nullptr;
  const bool kept = size > 0 && owner->append(bytes, size);
  if (chunk) g_bytes_unref(chunk);
  if (!kept || owner->bytes_ >= owner->limit_) {
    owner->fetch_over();
    return;
  }
  owner->read_next(*fetch);
}

bool PrefetchCache::append(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::pwrite(fd_, data, size, bytes_);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
    bytes_ += written;
  }
  return true;
}

// The fetch ended by itself (all fetched, the limit reached or an error):
// the bytes fetched so far stay for play to take.
void PrefetchCache::fetch_over() {
  delete fetch_;
  fetch_ = nullptr;
}

void PrefetchCache::abandon_fetch() {
  if (!fetch_) return;
  // Its pending call still comes back, cancelled, and frees it.
  fetch_->owner = nullptr;
  g_cancellable_cancel(fetch_->cancellable);
  fetch_ = nullptr;
}

void PrefetchCache::drop() {
  abandon_fetch();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
  url_.clear();
  bytes_ = 0;
  file_ = FileIdentity{};
}

void PrefetchCache::remove_stale_files() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const auto pid = owner_of(entry.path().filename().string());
    if (!pid) continue;
    const bool owner_alive = *pid == getpid() ||
                             ::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM;
    if (!owner_alive) std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace morvel
