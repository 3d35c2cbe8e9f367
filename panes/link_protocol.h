#pragma once
#include <string>

#include "app/window_parts.h"

namespace morvel {

// The before-navigate step of the panes that carry the program's links:
//   Web1  rodorad:// and dadavu:// (anywhere in the address)
//   Web5  the same, handed whole to Web1
//   Web3  open:// and delk:// (at the start)
//   Web4  the same, handed whole to Web3 (Web4 reloads after a delete)
//   Web11 devur://
//   Web2  the end signal
// A recognised link is always cancelled. A navigation the program asks of a
// pane passes that pane's handler before the call returns, so a handler may
// run inside another; a link whose kind is already being handled further up
// the same chain is cancelled and dropped, which keeps a link that leads back
// to itself (from a page or a server reply) from looping.
class LinkProtocol {
public:
  explicit LinkProtocol(WindowParts& parts);

  // Whether pane n (1..11) watches for the program's links.
  static bool watches(int pane);
  void before_navigate(int pane, const std::string& url, bool& cancel);

private:
  enum Action : unsigned {
    kLookup = 1u << 0,
    kPlay = 1u << 1,
    kOpen = 1u << 2,
    kDelete = 1u << 3,
    kTv = 1u << 4,
    kEnd = 1u << 5,
    kFromEpisodePane = 1u << 6,
    kFromLocalPane = 1u << 7,
  };
  template <class Work>
  void run(Action action, bool& cancel, Work&& work);

  void catalog(const std::string& url, bool& cancel);
  void episode_pane(const std::string& url, bool& cancel);
  void local_list(const std::string& url, bool& cancel);
  void task_list(const std::string& url, bool& cancel);
  void tv_list(const std::string& url, bool& cancel);
  void web_player(const std::string& url, bool& cancel);

  WindowParts& parts_;
  unsigned running_ = 0;
};

}  // namespace morvel
