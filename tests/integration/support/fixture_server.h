#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _SoupServer SoupServer;

namespace morvel::testing {

// A content server on loopback for the integration tests. It runs on its own
// thread and main context, so it answers whatever the test's main thread is
// doing (a reply can also be held back, as a slow server's). Replies are scripted per path (with query);
// every request is recorded as received.
class FixtureServer {
public:
  FixtureServer();
  ~FixtureServer();
  FixtureServer(const FixtureServer&) = delete;
  FixtureServer& operator=(const FixtureServer&) = delete;

  // "http://127.0.0.1:PORT/"
  std::string base_url() const;

  // The reply for a path such as "h.asp?id=12&v=0&v1=3" or "lib/wen.txt";
  // a path with no reply answers 404.
  void reply(const std::string& path_and_query, const std::string& body,
             const std::string& content_type = "text/plain; charset=utf-8", int status = 200);
  // The same, answered only after `delay`: a slow server.
  void reply_after(std::chrono::milliseconds delay, const std::string& path_and_query,
                   const std::string& body);
  // Serves a file's bytes (ranges honoured) under a path; with a rate, the
  // bytes flow at that many a second, as from a slow server.
  void serve_file(const std::string& path, const std::string& file,
                  const std::string& content_type = "video/mp4", int bytes_per_second = 0);

  // The server goes away: it stops listening and every transfer under way
  // breaks off; come_back() listens again on the same port.
  void go_down();
  void come_back();
  // "path?query" of every request so far, in order (path without leading "/").
  std::vector<std::string> requests() const;
  void clear_requests();

private:
  struct Reply {
    std::shared_ptr<const std::string> body;
    std::string content_type;
    int status = 200;
    int bytes_per_second = 0;   // 0: all at once
    std::chrono::milliseconds delay{0};
  };
  static void handle(SoupServer*, void* msg, const char* path, void* query, void* self);
  void on_request(void* msg);
  void stream_slowly(void* msg, const Reply& reply);
  // Runs `work` on the server's thread and waits for it.
  void on_server_thread(const std::function<void()>& work);

  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  SoupServer* server_ = nullptr;
  int port_ = 0;
  std::thread thread_;
  std::set<void*> streaming_;   // messages of slow transfers under way (server thread)
};

}  // namespace morvel::testing
