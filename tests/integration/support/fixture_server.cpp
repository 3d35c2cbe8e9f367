#include "tests/integration/support/fixture_server.h"

#include <libsoup/soup.h>

#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>

namespace morvel::testing {

FixtureServer::FixtureServer() {
  std::promise<void> ready;
  thread_ = std::thread([this, &ready] {
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    server_ = soup_server_new("server-header", "morvel-fixture", nullptr);
    soup_server_add_handler(server_, nullptr,
                            reinterpret_cast<SoupServerCallback>(&FixtureServer::handle), this,
                            nullptr);
    GError* error = nullptr;
    if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
      g_error_free(error);
    }
    GSList* uris = soup_server_get_uris(server_);
    if (uris) port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    ready.set_value();
    g_main_loop_run(loop_);
    soup_server_disconnect(server_);
    g_object_unref(server_);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  });
  ready.get_future().wait();
  if (port_ == 0) throw std::runtime_error("fixture server could not listen");
}

FixtureServer::~FixtureServer() {
  g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }, loop_);
  thread_.join();
}

std::string FixtureServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void FixtureServer::reply(const std::string& path_and_query, const std::string& body,
                          const std::string& content_type, int status) {
  std::lock_guard lock(mutex_);
  replies_[path_and_query] = Reply{body, content_type, status};
}

void FixtureServer::reply_after(std::chrono::milliseconds delay,
                               const std::string& path_and_query, const std::string& body) {
  std::lock_guard lock(mutex_);
  replies_[path_and_query] = Reply{body, "text/plain; charset=utf-8", 200, delay};
}

void FixtureServer::serve_file(const std::string& path, const std::string& file,
                               const std::string& content_type) {
  std::ifstream in(file, std::ios::binary);
  reply(path, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
        content_type);
}

std::vector<std::string> FixtureServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FixtureServer::clear_requests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void FixtureServer::handle(SoupServer*, void* msg, const char*, void*, void* self) {
  static_cast<FixtureServer*>(self)->on_request(msg);
}

void FixtureServer::on_request(void* raw) {
  auto* msg = static_cast<SoupServerMessage*>(raw);
  GUri* uri = soup_server_message_get_uri(msg);
  // The path and query exactly as they came over the wire.
  std::string key = g_uri_get_path(uri);
  if (!key.empty() && key.front() == '/') key.erase(0, 1);
  if (const char* q = g_uri_get_query(uri)) key += std::string("?") + q;

  Reply reply;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(key);
    if (auto it = replies_.find(key); it != replies_.end()) {
      reply = it->second;
      found = true;
    }
  }
  if (!found) {
    soup_server_message_set_status(msg, 404, nullptr);
    return;
  }
  soup_server_message_set_status(msg, static_cast<guint>(reply.status), nullptr);
  soup_server_message_set_response(msg, reply.content_type.c_str(), SOUP_MEMORY_COPY,
                                   reply.body.data(), reply.body.size());
  if (reply.delay.count() > 0) {
    // Held on the server's own loop, which goes on serving other requests.
    soup_server_message_pause(msg);
    g_object_ref(msg);
    GSource* later = g_timeout_source_new(static_cast<guint>(reply.delay.count()));
    g_source_set_callback(
        later,
        [](gpointer held) -> gboolean {
          soup_server_message_unpause(static_cast<SoupServerMessage*>(held));
          g_object_unref(held);
          return G_SOURCE_REMOVE;
        },
        msg, nullptr);
    g_source_attach(later, context_);
    g_source_unref(later);
  }
}

}  // namespace morvel::testing
