#include "common/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "common/utf.h"

namespace morvel {

namespace {

std::optional<std::string> gb18030_to_utf8(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4 + 16, '\0');
  std::string in(bytes);
  char* in_ptr = in.data();
  std::size_t in_left = bytes.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

// mkstemp's pattern: the file's name, a dot and six random letters or digits.
constexpr const char* kTempSuffix = ".XXXXXX";
constexpr std::size_t kTempRandom = 6;
// A writer locks its temporary file at once; younger files may be between
// their creation and that lock.
constexpr std::time_t kStaleAfterSeconds = 10;

bool temp_name_of(const std::string& entry, const std::string& name) {
  if (entry.size() != name.size() + 1 + kTempRandom || !entry.starts_with(name + ".")) {
    return false;
  }
  for (std::size_t i = name.size() + 1; i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// A stale temporary file: ours, regular, old enough and locked by no writer.
bool stale_temp_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
               st.st_mtime + kStaleAfterSeconds <= std::time(nullptr) &&
               ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return stale;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> read_file_bytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int failure = errno;
      ::close(fd);
      errno = failure;   // for the caller's report
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

namespace {

std::size_t leading_marks(std::string_view bytes) {
  std::size_t n = 0;
  while (bytes.substr(n, 3) == "\xEF\xBB\xBF") n += 3;
  return n;
}

void drop_leading_marks(std::string& line) {
  // A line of marks alone stays: dropping them could join the lone CR and LF
  // around it into one line end.
  const std::size_t n = leading_marks(line);
  if (n < line.size()) line.erase(0, n);
}

}  // namespace

bool read_stored_lines_while(const std::string& path,
                             const std::function<bool(std::string&& line)>& take,
                             std::size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string pending;   // bytes after the last line end taken
  std::size_t read_total = 0;
  bool at_start = true;
  bool more = true;      // take() still wants lines
  char buffer[65536];
  while (more && read_total < max_bytes) {
    const std::size_t want = std::min(sizeof buffer, max_bytes - read_total);
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int failure = errno;
      ::close(fd);
      errno = failure;   // for the caller's report
      return false;
    }
    const bool end = n == 0;
    read_total += static_cast<std::size_t>(n);
    pending.append(buffer, static_cast<std::size_t>(n));
    if (at_start) {   // the first read of a file holds its marks whole
      pending.erase(0, leading_marks(pending));
      at_start = false;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; more && i < pending.size(); ++i) {
      if (pending[i] != '\r' && pending[i] != '\n') continue;
      // A CR at the end of what has come may be the first half of CR LF.
      if (pending[i] == '\r' && i + 1 == pending.size() && !end) break;
      std::string line = pending.substr(start, i - start);
      if (pending[i] == '\r' && i + 1 < pending.size() && pending[i + 1] == '\n') ++i;
      start = i + 1;
      drop_leading_marks(line);
      more = take(std::move(line));
    }
    pending.erase(0, start);
    if (end) {
      if (more && !pending.empty()) {
        drop_leading_marks(pending);
        take(std::move(pending));
      }
      break;
    }
  }
  ::close(fd);
  return true;
}

std::optional<std::vector<std::string>> read_stored_lines(const std::string& path) {
  std::vector<std::string> lines;
  if (!read_stored_lines_while(path, [&](std::string&& line) {
        lines.push_back(std::move(line));
        return true;
      })) {
    return std::nullopt;
  }
  return lines;
}

std::optional<std::string> read_text_file(const std::string& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return std::nullopt;
  return decode_text(std::move(*bytes));
}

std::string decode_line(std::string_view line) {
  if (is_valid_utf8(line)) return std::string(line);
  if (auto converted = gb18030_to_utf8(line)) return *converted;
  return std::string(line);  // neither: keep the bytes rather than lose them
}

std::string decode_text(std::string bytes) {
  bytes.erase(0, leading_marks(bytes));
  if (is_valid_utf8(bytes) && bytes.find("\xEF\xBB\xBF") == std::string::npos) return bytes;
  // Line ends are the same bytes in both encodings and never part of a
  // GB18030 character.
  std::string text;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    std::string line = bytes.substr(start, i - start);
    drop_leading_marks(line);
    text += decode_line(line);
    if (i < bytes.size()) text += bytes[i];
    start = i + 1;
  }
  return text;
}

namespace {

// mode < 0: keep the mode of the file replaced (0644 for a new one).
bool replace_file(const std::string& path, std::string_view text, int forced_mode) {
  // A file the user made read-only is not replaced behind their back (the
  // rename below would need only the folder's permission); root passes
  // access(), so the mode's write bits are asked too.
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && ((old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    errno = EACCES;
    return false;
  }
  std::string tmp = path + kTempSuffix;
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  // Held until the file is renamed or removed (the fd stays open until
  // then): a start that cleans up stale temporary files leaves a live
  // writer's alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  int failure = 0;   // errno of the first step that failed
  const auto step = [&failure](bool done) {
    if (!done && failure == 0) failure = errno ? errno : EIO;
    return done;
  };
  // Keep the mode of the file being replaced; a new file gets the usual 0644.
  const mode_t mode = forced_mode >= 0 ? static_cast<mode_t>(forced_mode)
                     : exists        ? (old.st_mode & 07777)
                                     : 0644;
  const bool renamed = step(write_all(fd, text)) && step(::fsync(fd) == 0) &&
                       step(::fchmod(fd, mode) == 0) &&
                       step(std::rename(tmp.c_str(), path.c_str()) == 0);
  if (!renamed) ::unlink(tmp.c_str());
  ::close(fd);
  if (!renamed) errno = failure;   // for the caller's report
  return renamed;
}

}  // namespace

bool write_text_file(const std::string& path, std::string_view text) {
  return replace_file(path, text, -1);
}

bool write_private_file(const std::string& path, std::string_view text) {
  return replace_file(path, text, 0600);
}

int remove_stale_temp_files(const std::string& folder, const std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entry_name = entry->d_name;
    for (const std::string& name : names) {
      if (temp_name_of(entry_name, name)) stale.push_back(folder + "/" + entry_name);
    }
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& path : stale) {
    if (stale_temp_file(path) && ::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace morvel
