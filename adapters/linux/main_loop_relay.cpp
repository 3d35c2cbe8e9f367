#include "adapters/linux/main_loop_relay.h"

#include <glib.h>

#include <mutex>

namespace morvel {

struct MainLoopRelay::Shared {
  std::mutex mutex;
  bool queued = false;
  bool closed = false;
  std::function<void()> handler;
};

MainLoopRelay::MainLoopRelay(std::function<void()> handler)
    : shared_(std::make_shared<Shared>()) {
  shared_->handler = std::move(handler);
}

MainLoopRelay::~MainLoopRelay() { close(); }

void MainLoopRelay::post() {
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed || shared_->queued) return;
    shared_->queued = true;
  }
  // The queued call keeps the shared part alive, not the relay itself.
  auto* keep = new std::shared_ptr<Shared>(shared_);
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        Shared& shared = **static_cast<std::shared_ptr<Shared>*>(data);
        {
          std::lock_guard lock(shared.mutex);
          shared.queued = false;
          if (shared.closed) return G_SOURCE_REMOVE;
        }
        // close() runs on this thread too, so the handler cannot be closed
        // under its own feet; it may post again.
        shared.handler();
        return G_SOURCE_REMOVE;
      },
      keep, [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
}

void MainLoopRelay::close() {
  std::lock_guard lock(shared_->mutex);
  shared_->closed = true;
}

}  // namespace morvel
