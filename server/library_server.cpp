/*
 * Runs the library's HTTP server on a thread with its own GLib main context. start creates the
 * context and loop, launches run on a new thread, and blocks on a promise until run has either
 * bound a port or failed. run then opens the index, builds the SiteRouter and runs the loop.
 * on_request holds each request paused until the index has been scanned once, or until a
 * five-second timer fires. serve then turns the request into a SiteRequest and writes the
 * SiteReply back, streaming file replies piece by piece. The destructor stops the IndexKeeper,
 * quits the loop from inside its own context and joins the thread.
 */
#include "server/library_server.h"

#include <fcntl.h>
#include <libsoup/soup.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>

#include "common/library_ports.h"
#include "common/paths.h"
#include "common/progress_report.h"
#include "common/text.h"
#include "common/text_file.h"
#include "library/index_keeper.h"
#include "library/library_folders.h"
#include "library/library_index.h"
#include "library/progress_store.h"
#include "server/http_listener.h"
#include "server/own_names.h"
#include "server/probe_process.h"
#include "library/site_router.h"

namespace morvel {
namespace {

// Each pread and each appended body piece is at most 256 KiB, so a file is never held in memory
// whole; a 600 KiB range goes out as 256, 256 and 88 KiB.
constexpr std::size_t kChunk = 256 * 1024;
// Requests wait for the first scan of a never-filled index at most this long.
constexpr guint kFirstScanWaitMs = 5000;

// The part of a file still to send for one reply; closed with its message.
struct FileBody {
  // Owned descriptor; -1 means none, and the destructor closes only a valid one.
  int fd = -1;
  // Next byte of the file to read; pread uses it directly, so the descriptor's own position never
  // matters.
  std::int64_t offset = 0;
  // Bytes still to send; a HEAD reply starts it at 0, so nothing is ever read.
  std::int64_t remaining = 0;
  // Runs when the message is finalized, through the destroy notifier attached in serve.
  ~FileBody() {
    if (fd >= 0) close(fd);
  }
};

// Appends the next piece of the file, or ends the body. A file that got
// shorter since the reply began ends early; the client sees a short reply.
void append_next_chunk(SoupServerMessage* msg, FileBody* file) {
  SoupMessageBody* body = soup_server_message_get_response_body(msg);
  if (file->remaining <= 0) {
    soup_message_body_complete(body);
    return;
  }
  // want = min(remaining, kChunk); with 100 KiB left it is 100 KiB, not 256.
  const std::size_t want = static_cast<std::size_t>(
      std::min<std::int64_t>(file->remaining, static_cast<std::int64_t>(kChunk)));
  // On success the buffer goes to the body with SOUP_MEMORY_TAKE, so libsoup frees it; it is freed
  // here only when the read fails.
  auto* buffer = static_cast<char*>(g_malloc(want));
  const ssize_t got = pread(file->fd, buffer, want, file->offset);
  // Both end of file (0) and a read error (-1) end the body; remaining is zeroed so a later call
  // completes at once.
  if (got <= 0) {
    g_free(buffer);
    file->remaining = 0;
    soup_message_body_complete(body);
    return;
  }
  file->offset += got;
  file->remaining -= got;
  // Once this piece is written, "wrote-chunk" calls back in here, so only one piece is queued at a
  // time.
  soup_message_body_append(body, SOUP_MEMORY_TAKE, buffer, static_cast<gsize>(got));
}

// Handler for the message's "wrote-chunk" signal; data is the FileBody that serve connected, owned
// by the message itself.
void on_wrote_chunk(SoupServerMessage* msg, gpointer data) {
  append_next_chunk(msg, static_cast<FileBody*>(data));
}

}  // namespace

// State of one server; the fields after thread are touched only on the server thread, apart from
// keeper, which start and the destructor handle.
struct LibraryServer::Impl {
  LibraryServerOptions options;
  // The path segment every request must carry; it stays empty when no token is required.
  std::string token;
  std::string served_at;   // "HOST:PORT" once listening
  std::string base;
  // Created in start and released by the destructor, after the thread has been joined.
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  SoupServer* server = nullptr;
  std::unique_ptr<HttpListener> listener;
  std::thread thread;
  // Owned by the server thread.
  std::unique_ptr<LibraryIndex> index;
  std::unique_ptr<ProgressStore> progress;
  std::unique_ptr<SiteRouter> router;
  // False until the index has been scanned once or the wait limit has passed; while false,
  // requests are parked in waiting.
  bool ready = false;
  // Paused messages, each holding a reference of its own so that it outlives its connection's
  // handling until it is released.
  std::vector<SoupServerMessage*> waiting;
  // Started once the server listens.
  std::unique_ptr<MediaProbe> probe;
  std::unique_ptr<IndexKeeper> keeper;

  // Static trampoline registered for every path (null path prefix); self is the Impl passed to
  // soup_server_add_handler.
  static void handle(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*,
                     gpointer self) {
    static_cast<Impl*>(self)->on_request(msg);
  }

  void on_request(SoupServerMessage* msg) {
    if (!ready) {
      // Pausing keeps libsoup from sending an empty reply when the handler returns.
      soup_server_message_pause(msg);
      waiting.push_back(static_cast<SoupServerMessage*>(g_object_ref(msg)));
      return;
    }
    serve(msg);
  }

  // On the server thread: the index is ready (or waiting has lasted long enough).
  void release_waiting() {
    // Set before serving, so the timer and the keeper's callback both see ready and do not release
    // a second time.
    ready = true;
    std::vector<SoupServerMessage*> held;
    // Swapping empties waiting, so the cleanup at the end of run never unrefs these messages
    // again.
    held.swap(waiting);
    for (SoupServerMessage* msg : held) {
      serve(msg);
      // The reply is filled in before unpausing, so libsoup sends it as soon as it resumes.
      soup_server_message_unpause(msg);
      g_object_unref(msg);
    }
  }

  void serve(SoupServerMessage* msg) {
    const char* method = soup_server_message_get_method(msg);
    const bool head = g_strcmp0(method, SOUP_METHOD_HEAD) == 0;
    const bool post = g_strcmp0(method, SOUP_METHOD_POST) == 0;
    // Only GET, HEAD and POST reach the router; any other method gets 405 with no body.
    if (!head && !post && g_strcmp0(method, SOUP_METHOD_GET) != 0) {
      soup_server_message_set_status(msg, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
      return;
    }
    GUri* uri = soup_server_message_get_uri(msg);
    SoupMessageHeaders* in = soup_server_message_get_request_headers(msg);
    SiteRequest request;
    request.method = method;
    request.path = g_uri_get_path(uri);
    const char* query = g_uri_get_query(uri);
    request.query = query ? query : "";
    const char* host = soup_message_headers_get_one(in, "Host");
    // Missing headers become empty strings, so the router never sees null.
    request.host = host ? host : "";
    const char* range = soup_message_headers_get_one(in, "Range");
    request.range = range ? range : "";
    const char* origin = soup_message_headers_get_one(in, "Origin");
    request.origin = origin ? origin : "";
    // Only the header's presence counts; its value is ignored.
    request.client = soup_message_headers_get_one(in, kClientHeader) != nullptr;
    if (post) {
      if (SoupMessageBody* body = soup_server_message_get_request_body(msg)) {
        GBytes* bytes = soup_message_body_flatten(body);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        if (data) request.body.assign(data, size);
        g_bytes_unref(bytes);
      }
    }

    // Without a router (the index failed to open) every request gets a bare 503.
    SiteReply reply = router ? router->answer(request) : SiteReply{503, "", "", {}, 0, 0, {}};
    SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
    const char* reason = nullptr;
    for (const auto& [name, value] : reply.headers) {
      // A "Status" entry is not a header: it becomes the reason phrase of the status line.
      if (name == "Status") {
        reason = value.c_str();
      } else {
        soup_message_headers_replace(out, name.c_str(), value.c_str());
      }
    }
    soup_server_message_set_status(msg, static_cast<guint>(reply.status), reason);
    // A non-file reply gets a body only when a content type is set; otherwise only status and
    // headers go out.
    if (!reply.file) {
      if (!reply.content_type.empty()) {
        soup_server_message_set_response(msg, reply.content_type.c_str(), SOUP_MEMORY_COPY,
                                         reply.body.data(), reply.body.size());
      }
      return;
    }
    soup_message_headers_replace(out, "Content-Type", reply.content_type.c_str());
    // The full length is announced up front, so a file that shrinks mid-reply leaves the client
    // with a short body.
    soup_message_headers_set_encoding(out, SOUP_ENCODING_CONTENT_LENGTH);
    soup_message_headers_set_content_length(out, static_cast<goffset>(reply.length));
    // The descriptor moves into the FileBody; HEAD keeps the length in the headers but sends no
    // bytes.
    auto* file = new FileBody{reply.file.release(), reply.offset, head ? 0 : reply.length};
    // Tying the FileBody to the message closes the file whenever the message goes away, even on a
    // dropped connection.
    g_object_set_data_full(G_OBJECT(msg), "morvel-file-body", file,
                           [](gpointer p) { delete static_cast<FileBody*>(p); });
    // Without accumulation, written pieces are dropped, keeping memory near one chunk per reply.
    soup_message_body_set_accumulate(soup_server_message_get_response_body(msg), FALSE);
    if (head) {
      soup_message_body_complete(soup_server_message_get_response_body(msg));
      return;
    }
    // Connected before the first append, so the first piece's completion already triggers the
    // next.
    g_signal_connect(msg, "wrote-chunk", G_CALLBACK(on_wrote_chunk), file);
    append_next_chunk(msg, file);
  }

  std::string index_file() const {
    // An explicit index file wins; otherwise it is the application folder's "library.db".
    return options.index_file.empty() ? library_index_file(options.app_folder)
                                      : options.index_file;
  }

  // Runs on the server thread: listens, then serves until the loop quits.
  void run(std::promise<std::string>& started) {
    // Making the context the thread default means the server's sockets and sources attach to it,
    // not to the global context.
    g_main_context_push_thread_default(context);
    server = soup_server_new("server-header", "morvel-library", nullptr);
    soup_server_add_handler(server, nullptr, &Impl::handle, this, nullptr);
    listener = std::make_unique<HttpListener>(server, context, options.limits);

    // Remembered ports go first; with used {8660, 8700} and options {8660, 0}, the order is 8660,
    // 8700, 8660, 0.
    std::vector<int> ports = options.ports;
    if (options.remember_port) {
      const std::vector<int> used = library_ports(options.app_folder);
      ports.insert(ports.begin(), used.begin(), used.end());
    }
    // Kept as the message when the port list is empty; otherwise each failed listen overwrites it.
    std::string error = "no port to listen on";
    bool listening = false;
    for (int port : ports) {
      if ((listening = listener->listen(options.listen_host, port, error))) break;
    }
    if (!listening) {
      // The leading newline marks failure to start, since a real host:port never begins with one.
      started.set_value("\n" + error);
    } else {
      const int port = listener->port();
      // IPv6 hosts are bracketed: "::1" on 8661 gives "[::1]:8661".
      const std::string host_port = (options.listen_host.find(':') != std::string::npos
                                         ? "[" + options.listen_host + "]"
                                         : options.listen_host) +
                                    ":" + std::to_string(port);
      // The caller goes on now; requests wait in the socket's queue until
      // the index is open and the loop runs.
      started.set_value(host_port);
      if (options.remember_port) remember_library_port(options.app_folder, port);
      index = LibraryIndex::open(index_file());
      // An index that failed to open, or that was never fully scanned, keeps ready false.
      ready = index && index->meta("scanned") == "1";
      if (index) {
        // The demo folder is served but not listed among the configured folders, which settings
        // receives separately.
        std::vector<std::string> served = options.folders;
        if (!options.demo_folder.empty()) served.push_back(options.demo_folder);
        SiteSettings settings{token, host_port, options.config_file, options.app_folder,
                              options.folders, served,
                              index_poster_folder(options.poster_folder, *index), {}, {}, {}, {}};
        // Only named persons' tokens are listed here; the household token travels as token.
        for (const ServerToken& t : options.tokens) {
          if (!t.person.empty()) settings.persons.push_back(t);
        }
        // The OwnNames object sits behind a shared_ptr, so copies of this function share one
        // instance.
        settings.own_name = [names = std::make_shared<OwnNames>()](const std::string& name) {
          return names->is_own(name);
        };
        settings.skin = options.skin;
        // Kept apart from the index, so that a rebuilt index keeps it.
        progress = ProgressStore::open(progress_file_for(index_file()));
        router = std::make_unique<SiteRouter>(*index, std::move(settings), progress.get());
      }
      if (!ready) {
        // After 5000 ms the parked requests are served even without a finished scan; the keeper's
        // first-scan callback does the same if it comes first.
        GSource* limit = g_timeout_source_new(kFirstScanWaitMs);
        g_source_set_callback(limit, [](gpointer self) -> gboolean {
          auto* impl = static_cast<Impl*>(self);
          if (!impl->ready) impl->release_waiting();
          return G_SOURCE_REMOVE;
        }, this, nullptr);
        g_source_attach(limit, context);
        g_source_unref(limit);
      }
      // Returns only after the destructor's quit reaches this context.
      g_main_loop_run(loop);
    }
    // Parked requests are dropped without an answer; this cleanup also runs when no port could be
    // taken.
    for (SoupServerMessage* msg : waiting) g_object_unref(msg);
    waiting.clear();
    listener.reset();
    soup_server_disconnect(server);
    g_object_unref(server);
    // The router goes first because it refers to the index and the progress store.
    router.reset();
    progress.reset();
    index.reset();
    g_main_context_pop_thread_default(context);
  }
};

LibraryServer::LibraryServer(LibraryServerOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

LibraryServer::~LibraryServer() {
  impl_->keeper.reset();  // no scan reports the end any more
  if (impl_->thread.joinable()) {
    // The quit runs on the server thread, since the loop belongs to that thread's context.
    g_main_context_invoke(impl_->context, [](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, impl_->loop);
    // After a failed start the thread is already joined, so this is skipped.
    impl_->thread.join();
  }
  if (impl_->loop) g_main_loop_unref(impl_->loop);
  if (impl_->context) g_main_context_unref(impl_->context);
}

std::string LibraryServer::start(std::string* error) {
  Impl& impl = *impl_;
  if (impl.options.require_token) {
    for (const ServerToken& t : impl.options.tokens) {
      // The last token with no person wins; a random one is made when none has a blank person.
      if (t.person.empty()) impl.token = t.token;
    }
    if (impl.token.empty()) impl.token = random_token();
  }
  impl.context = g_main_context_new();
  impl.loop = g_main_loop_new(impl.context, FALSE);
  std::promise<std::string> started;
  impl.thread = std::thread([&impl, &started] { impl.run(started); });
  // Blocks until run has listened or given up.
  const std::string host_port = started.get_future().get();
  if (!host_port.empty() && host_port.front() == '\n') {
    // run has already cleaned up on failure, so the join waits only for it to return.
    impl.thread.join();
    if (error) *error = host_port.substr(1);
    return {};
  }
  impl.served_at = host_port;
  impl.base = address_for(impl.token);
  // Without probe_media the keeper gets a null probe.
  if (impl.options.probe_media) impl.probe = make_media_probe();
  impl.keeper = std::make_unique<IndexKeeper>(
      impl.index_file(), impl.options.folders,
      impl.options.demo_folder, impl.options.rescan_interval, impl.probe.get(),
      impl.options.poster_folder);
  GMainContext* context = impl.context;
  // Called from the keeper's thread; only the first completed scan matters, and it is passed to
  // the server's context.
  impl.keeper->start([&impl, context](bool first) {
    if (!first) return;
    g_main_context_invoke(context, [](gpointer self) -> gboolean {
      auto* i = static_cast<Impl*>(self);
      if (!i->ready) i->release_waiting();
      return G_SOURCE_REMOVE;
    }, &impl);
  });
  return impl.base;
}

std::string LibraryServer::address_for(const std::string& token) const {
  return "http://" + impl_->served_at + "/" + (token.empty() ? "" : token + "/");
}

void LibraryServer::rescan() {
  if (impl_->keeper) impl_->keeper->rescan();
}

LibraryServerOptions window_library_options(const std::string& app_folder,
                                            const std::string& config_file) {
  LibraryServerOptions options;
  options.app_folder = app_folder;
  options.config_file = config_file;
  options.folders = library_folders(config_file);
  options.demo_folder = join_path(app_folder, "demo");
  options.poster_folder = join_path(g_get_user_cache_dir(), "morvel/posters");
  options.listen_host = "127.0.0.1";
  // 8660 first; 0 then lets the system pick any free port.
  options.ports = {8660, 0};
  options.remember_port = true;
  return options;
}

std::string library_index_file(const std::string& app_folder) {
  return join_path(app_folder, "library.db");
}

std::string library_index_file(const std::string& app_folder,
                               const std::vector<std::string>& folders,
                               const std::vector<std::string>& configured) {
  // The lists are compared in order, so the same folders in another order give a hashed name.
  if (folders == configured) return library_index_file(app_folder);
  std::string joined;
  for (const std::string& f : folders) joined += f + '\n';
  char name[32];
  // The newline-joined folder list is hashed to eight hex digits, for example
  // "library-0a1b2c3d.db".
  std::snprintf(name, sizeof name, "library-%08x.db",
                static_cast<unsigned>(stable_id(joined)));
  return join_path(app_folder, name);
}

std::string random_token() {
  unsigned char bytes[16] = {};
  std::size_t got = 0;
  // Short or failed reads are retried until all 16 bytes are filled.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // Each byte becomes two hex digits, high nibble first, so 16 bytes give 32 characters.
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

bool is_loopback_host(const std::string& host) {
  // "::1" is accepted with and without brackets, since the Host header and the listen host write
  // it differently.
  return host.rfind("127.", 0) == 0 || host == "::1" || host == "[::1]" || host == "localhost";
}

}  // namespace morvel
