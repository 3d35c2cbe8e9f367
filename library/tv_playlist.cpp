/*
 * Parses M3U playlist text into named channels and caches one file's parse behind a mutex, keyed
 * by a stamp of path, device, inode, size and modification time. channels stats the file outside
 * the lock, then reparses only when the stamp differs. The old vector stays alive for callers
 * still holding it after a reparse, since it is replaced rather than changed.
 */
#include "library/tv_playlist.h"

#include <sys/stat.h>

#include "common/text.h"
#include "common/text_file.h"

namespace morvel {

std::vector<TvChannel> parse_m3u(std::string_view text) {
  std::vector<TvChannel> channels;
  std::string pending_name;
  for (const std::string& raw : text_lines(text)) {
    const std::string line(trim(raw));
    if (line.rfind("#EXTINF:", 0) == 0) {
      const std::size_t comma = line.find(',');
      // A line without a comma clears the name, so the next address is named by the address
      // itself.
      pending_name = comma == std::string::npos ? "" : std::string(trim(line.substr(comma + 1)));
    } else if (line.rfind("http://", 0) == 0 || line.rfind("https://", 0) == 0) {
      channels.push_back({pending_name.empty() ? line : pending_name, line});
      pending_name.clear();
    } else if (!line.empty() && line[0] != '#') {
      pending_name.clear();  // an entry of another kind: its name is not the next one's
    }
  }
  return channels;
}

std::shared_ptr<const std::vector<TvChannel>> TvPlaylist::channels(const std::string& path) {
  Stamp now{path};
  struct stat st {};
  const bool there = ::stat(path.c_str(), &st) == 0;
  if (there) {
    now.device = st.st_dev;
    now.inode = st.st_ino;
    now.size = static_cast<unsigned long long>(st.st_size);
    now.mtime_s = st.st_mtim.tv_sec;
    now.mtime_ns = st.st_mtim.tv_nsec;
  }
  std::lock_guard lock(mutex_);
  if (stamp_ == now && channels_) return channels_;
  channels_ = std::make_shared<const std::vector<TvChannel>>(
      there ? parse_m3u(read_text_file(path).value_or("")) : std::vector<TvChannel>{});
  stamp_ = now;
  return channels_;
}

}  // namespace morvel
