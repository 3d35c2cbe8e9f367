#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

namespace morvel {

// The start of a network item fetched ahead: an open cache file holding its
// first `bytes` bytes, and the item's whole size when the server told it.
// Whoever holds the part owns the file descriptor.
class PrefetchedPart {
public:
  PrefetchedPart(std::string url, int fd, std::int64_t bytes, std::int64_t total)
      : url_(std::move(url)), fd_(fd), bytes_(bytes), total_(total) {}
  ~PrefetchedPart() {
    if (fd_ >= 0) ::close(fd_);
  }
  PrefetchedPart(PrefetchedPart&& other) noexcept
      : url_(std::move(other.url_)), fd_(std::exchange(other.fd_, -1)), bytes_(other.bytes_),
        total_(other.total_) {}
  PrefetchedPart& operator=(PrefetchedPart&&) = delete;
  PrefetchedPart(const PrefetchedPart&) = delete;
  PrefetchedPart& operator=(const PrefetchedPart&) = delete;

  const std::string& url() const { return url_; }
  int fd() const { return fd_; }
  std::int64_t bytes() const { return bytes_; }
  std::int64_t total() const { return total_; }   // < 0 when unknown

private:
  std::string url_;
  int fd_;
  std::int64_t bytes_;
  std::int64_t total_;
};

}  // namespace morvel
