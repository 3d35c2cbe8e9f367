#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/fetcher.h"

namespace morvel::testing {

// Answers from a table of replies; an address without one gets the fallback
// reply, which is none ("", the fetch fails) unless a test sets it.
class FakeFetcher : public Fetcher {
public:
  std::string OpenURL(const std::string& url) override {
    requests.push_back(url);
    const auto it = replies.find(url);
    return it == replies.end() ? fallback : it->second;
  }
  bool StillExecuting() const override { return executing; }
  void Cancel() override { ++cancels; }

  std::map<std::string, std::string> replies;
  std::string fallback;
  std::vector<std::string> requests;
  bool executing = false;
  int cancels = 0;
};

}  // namespace morvel::testing
