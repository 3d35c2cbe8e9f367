#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

struct TvChannel {
  std::string name;
  std::string address;
};

// The channels of an M3U playlist: each http(s) address, named by the
// "#EXTINF:...,NAME" line before it (else by the address). Other lines and
// addresses of other schemes are skipped.
std::vector<TvChannel> parse_m3u(std::string_view text);

// A playlist file's channels, parsed once per change of the file (its
// identity, size and modification time) rather than on every request: a
// playlist of a million lines costs its parse once. Safe to share between
// threads.
class TvPlaylist {
public:
  // The channels of the file at path (none when it cannot be read), parsed
  // again only when the path or the file changed since the last call.
  std::shared_ptr<const std::vector<TvChannel>> channels(const std::string& path);

private:
  struct Stamp {
    std::string path;
    unsigned long long device = 0, inode = 0, size = 0;
    long long mtime_s = 0, mtime_ns = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::mutex mutex_;
  std::optional<Stamp> stamp_;
  std::shared_ptr<const std::vector<TvChannel>> channels_;
};

}  // namespace morvel
