/*
 * Dispatches each watched pane's before-navigate event to a handler chosen by pane and link, and
 * stops loops through chains, which are bit sets of the link kinds already handled. run cancels
 * the link, drops it when its kind is already in the arriving chain, and otherwise runs the work
 * with chain_ set to that chain plus the kind. During a handler, navigating queues each navigation
 * the program asks for, tagged with chain_. When that navigation arrives, chain_of merges the
 * queued chain back in. A lookup's reply restores the chain that asked for it before its callback
 * runs.
 */
#include "parts/panes/link_protocol.h"

#include "common/server_address.h"
#include "common/text.h"
#include "parts/panes/links.h"
#include "parts/shell/window_model.h"
#include "contracts/commands.h"
#include "contracts/pane_state.h"
#include "contracts/window_ids.h"

namespace morvel {

namespace {

// Navigations that never reach a handler (the pane went, or another load
// replaced it) are forgotten beyond this many.
constexpr std::size_t kQueuedKept = 32;

// Where the featured page and the other advertising pages lie on the server.
constexpr const char* kFeaturedFolder = "js/ads/";

// Sets the chain being handled for a scope and restores the outer one after.
class ChainScope {
public:
  // The outer value is saved before the new one is set, and the destructor puts it back, so nested
  // scopes unwind in reverse order. Copying is deleted so that each scope restores exactly once.
  ChainScope(unsigned& chain, unsigned value) : chain_(chain), outer_(chain) { chain_ = value; }
  ~ChainScope() { chain_ = outer_; }
  ChainScope(const ChainScope&) = delete;
  ChainScope& operator=(const ChainScope&) = delete;

private:
  unsigned& chain_;
  unsigned outer_;
};

void open_tv_channel(const LinkProtocol::Deps& deps, const std::string& url) {
  // Every occurrence of the scheme is removed, and what remains becomes the query of the TV player
  // page.
  deps.web_panes[kTvPlayerPane]->load(deps.server + "tv/zevuvo.htm?" + replace_all(url, kTvScheme, ""));
  deps.transport.show_view(kTvView);
}

}  // namespace

// start_ is declared before catalog_ and lists_, so it is already constructed when they are handed
// a reference to it. Reordering the members would hand them an unconstructed object.
LinkProtocol::LinkProtocol(Deps deps)
    : deps_(deps),
      start_(PlayStart::Deps{.player = deps.player,
                             .inet = deps.inet,
                             .monitor_timer = deps.monitor_timer,
                             .processes = deps.processes,
                             .shell = deps.shell,
                             .config_file = deps.config_file,
                             .engine_dir = deps.engine_dir}),
      catalog_(CatalogLinks::Deps{.web_panes = deps.web_panes,
                                  .status = deps.status,
                                  .playback = deps.playback,
                                  .lists = deps.lists,
                                  .start = start_,
                                  .monitor_timer = deps.monitor_timer,
                                  .server = deps.server,
                                  .transport = deps.transport,
                                  .window = deps.window}),
      lists_(ListLinks::Deps{.web_panes = deps.web_panes,
                             .shell_state = deps.shell_state,
                             .playback = deps.playback,
                             .lists = deps.lists,
                             .dialogs = deps.dialogs,
                             .start = start_,
                             .server = deps.server,
                             .config_file = deps.config_file,
                             .transport = deps.transport,
                             .window = deps.window}),
      end_(EndSignal::Deps{.web_panes = deps.web_panes,
                           .playback = deps.playback,
                           .monitor_timer = deps.monitor_timer,
                           .config_file = deps.config_file,
                           .server = deps.server}) {}

// These are exactly the panes that before_navigate dispatches. navigating uses the same list to
// decide what to queue.
bool LinkProtocol::watches(int pane) {
  switch (pane) {
    case kCatalogPane: case kWebViewPane: case kTaskListPane: case kLocalListPane:
    case kEpisodesPane: case kTvChannelsPane: case kFeaturedPane:
      return true;
    default:
      return false;
  }
}

template <class Work>
void LinkProtocol::run(Action action, bool& cancel, Work&& work) {
  // cancel is set before the loop check, so a recognised link is cancelled even when it is
  // dropped. For example, with arriving_ = kLookup|kPlay (3), a kPlay link gives 3 & 2 != 0 and is
  // dropped. Otherwise the work runs with chain_ = arriving_ | action.
  cancel = true;
  if (arriving_ & action) return;
  const ChainScope scope(chain_, arriving_ | action);
  work();
}

void LinkProtocol::navigating(int pane, const std::string& url) {
  // With chain_ at 0 no handler is running, so the navigation is a user's click and starts a fresh
  // chain; nothing is queued. Past 32 entries the oldest is dropped.
  if (!chain_ || !watches(pane)) return;
  queued_.push_back(Queued{pane, url, chain_});
  if (queued_.size() > kQueuedKept) queued_.pop_front();
}

unsigned LinkProtocol::chain_of(int pane, const std::string& url) {
  // A link that arrives while a handler still runs (one that lets pending
  // events run) joins that handler's chain.
  unsigned chain = chain_;
  // Only the first match is merged and then erased, so a second identical navigation pairs with
  // its own entry.
  for (auto it = queued_.begin(); it != queued_.end(); ++it) {
    if (it->pane == pane && it->url == url) {
      chain |= it->chain;
      queued_.erase(it);
      break;
    }
  }
  return chain;
}

void LinkProtocol::before_navigate(int pane, const std::string& url, bool& cancel) {
  // The caller's text may be state that the handling changes (a prepared
  // next-episode link): work on a copy.
  const std::string link = url;
  const ChainScope arriving(arriving_, chain_of(pane, link));
  switch (pane) {
    case kCatalogPane: catalog(link, cancel); break;
    case kWebViewPane: web_player(link, cancel); break;
    case kTaskListPane: task_list(link, cancel); break;
    case kLocalListPane: local_list(link, cancel); break;
    case kEpisodesPane: episode_pane(link, cancel); break;
    case kTvChannelsPane: tv_list(link, cancel); break;
    case kFeaturedPane: featured(link, cancel); break;
    default: break;
  }
}

// chain_ is copied now because the reply comes later from the main loop, when chain_ may be 0. For
// example, a lookup asked under kLookup loads its play link into the catalog; that load is queued
// with chain 1, the play then runs under 3, and a reply that leads back to a lookup is dropped.
void LinkProtocol::start_lookup(const std::string& url, Fetcher::Done done) {
  // The reply is handled as part of the chain that asked for it.
  const unsigned chain = chain_;
  lookup_.start(deps_.inet, url, [this, chain, done = std::move(done)](const std::string& text) {
    const ChainScope scope(chain_, chain);
    done(text);
  });
}

void LinkProtocol::catalog(const std::string& url, bool& cancel) {
  if (contains(url, kLookupScheme)) {
    // The lookup scheme is tested first, so an address containing both schemes is handled as a
    // lookup.
    run(kLookup, cancel, [&] {
      catalog_.look_up_episode(url, [this](const std::string& address, Fetcher::Done done) {
        start_lookup(address, std::move(done));
      });
    });
  } else if (contains(url, kPlayScheme)) {
    run(kPlay, cancel, [&] {
      // The newest choice wins: a lookup still waiting is dropped.
      lookup_.cancel();
      catalog_.play_episode(url);
    });
  }
}

void LinkProtocol::episode_pane(const std::string& url, bool& cancel) {
  if (contains(url, kLookupScheme) || contains(url, kPlayScheme)) {
    // The episode pane only forwards the link. kFromEpisodePane enters the chain, and the catalog
    // handler then adds kLookup or kPlay.
    run(kFromEpisodePane, cancel, [&] { deps_.web_panes[kCatalogPane]->load(url); });
  }
}

void LinkProtocol::local_list(const std::string& url, bool& cancel) {
  if (url.starts_with(kDeleteScheme)) {
    run(kFromLocalPane, cancel, [&] {
      // The task list pane's handler performs the delete; the local list pane only forwards the
      // link and asks for its own page again.
      deps_.web_panes[kTaskListPane]->load(url);
      deps_.web_panes[kLocalListPane]->reload();
    });
  } else if (url.starts_with(kOpenScheme)) {
    run(kFromLocalPane, cancel, [&] { deps_.web_panes[kTaskListPane]->load(url); });
  }
}

void LinkProtocol::task_list(const std::string& url, bool& cancel) {
  // The task list matches schemes only at the start of the address, unlike the catalog, which
  // matches them anywhere.
  if (url.starts_with(kDeleteScheme)) {
    run(kDelete, cancel, [&] { lists_.delete_entry(url); });
  } else if (url.starts_with(kOpenScheme)) {
    run(kOpen, cancel, [&] { lists_.open_entry(url); });
  }
}

void LinkProtocol::tv_list(const std::string& url, bool& cancel) {
  if (url.starts_with(kTvScheme)) run(kTv, cancel, [&] { open_tv_channel(deps_, url); });
}

void LinkProtocol::web_player(const std::string& url, bool& cancel) {
  if (contains(url, kEndSignalPrefix)) run(kEnd, cancel, [&] { end_.arrived(); });
}

void LinkProtocol::featured(const std::string& url, bool& cancel) {
  // The featured page itself (and its reloads) stays; a title it shows opens
  // where titles are browsed and played: the catalog.
  const std::string& server = deps_.server;
  if (server.empty() || !url.starts_with(server) || url.starts_with(server + kFeaturedFolder)) {
    return;
  }
  run(kFromFeaturedPane, cancel, [&] {
    deps_.web_panes[kCatalogPane]->load(url);
    deps_.window.select_tab(kCatalogTab);
  });
}

}  // namespace morvel
