#pragma once
#include <string>

namespace morvel {

// Synchronous text fetches from the content server. A failed or timed-out
// fetch returns the empty text, which callers treat as a failure.
class Fetcher {
public:
  virtual ~Fetcher() = default;
  virtual std::string OpenURL(const std::string& url) = 0;
  virtual bool StillExecuting() const = 0;
  virtual void Cancel() = 0;
};

}  // namespace morvel
