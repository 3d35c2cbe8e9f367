#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

namespace morvel {

// What the server told of the file a part was fetched from: its whole size
// (< 0 when unknown) and its validators ("" when it gave none). Another file
// under the same address differs in one of them.
struct FileIdentity {
  std::int64_t total = -1;
  std::string etag;
  std::string last_modified;
};

// Whether a reply about `now` may be the file `then` was fetched from: every
// fact both know is equal.
inline bool same_file(const FileIdentity& then, const FileIdentity& now) {
  return (then.total < 0 || now.total < 0 || then.total == now.total) &&
         (then.etag.empty() || now.etag.empty() || then.etag == now.etag) &&
         (then.last_modified.empty() || now.last_modified.empty() ||
          then.last_modified == now.last_modified);
}

// The start of a network item fetched ahead: an open cache file holding its
// first `bytes` bytes, and what the server told of the file.
// Whoever holds the part owns the file descriptor.
class PrefetchedPart {
public:
  PrefetchedPart(std::string url, int fd, std::int64_t bytes, FileIdentity file)
      : url_(std::move(url)), fd_(fd), bytes_(bytes), file_(std::move(file)) {}
  ~PrefetchedPart() {
    if (fd_ >= 0) ::close(fd_);
  }
  PrefetchedPart(PrefetchedPart&& other) noexcept
      : url_(std::move(other.url_)), fd_(std::exchange(other.fd_, -1)), bytes_(other.bytes_),
        file_(std::move(other.file_)) {}
  PrefetchedPart& operator=(PrefetchedPart&&) = delete;
  PrefetchedPart(const PrefetchedPart&) = delete;
  PrefetchedPart& operator=(const PrefetchedPart&) = delete;

  const std::string& url() const { return url_; }
  int fd() const { return fd_; }
  std::int64_t bytes() const { return bytes_; }
  std::int64_t total() const { return file_.total; }   // < 0 when unknown
  const FileIdentity& file() const { return file_; }

private:
  std::string url_;
  int fd_;
  std::int64_t bytes_;
  FileIdentity file_;
};

}  // namespace morvel
