#include "server/probe_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "common/text.h"
#include "server/mpv_probe.h"

extern char** environ;

namespace morvel {
namespace {

constexpr int kPollMs = 200;  // between looks at the stop flag

}  // namespace

ProbeProcess::ProbeProcess(std::string helper, std::chrono::milliseconds reply_wait)
    : helper_(std::move(helper)), reply_wait_(reply_wait) {}

ProbeProcess::~ProbeProcess() { end(); }

bool ProbeProcess::start() {
  if (pid_ > 0) return true;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the helper's standard input and output.
  posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
  posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
  char* argv[] = {helper_.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, helper_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pair[1]);
  if (rc != 0) {
    close(pair[0]);
    return false;
  }
  pid_ = pid;
  channel_ = pair[0];
  return true;
}

void ProbeProcess::end() {
  if (channel_ >= 0) close(channel_);  // the helper reads its end and leaves
  channel_ = -1;
  if (pid_ <= 0) return;
  // A helper busy with a file is not waited for.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      break;
    }
    usleep(10000);
  }
  pid_ = -1;
}

void ProbeProcess::rest() { end(); }

std::optional<std::string> ProbeProcess::ask(const std::string& request) {
  // A helper that died or hung is asked once more in a new one: only a file
  // that fails twice is taken for no video.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto reply = ask_once(request)) return reply;
  }
  return std::nullopt;
}

std::optional<std::string> ProbeProcess::ask_once(const std::string& request) {
  hung_ = false;
  if (stopping() || !start()) return std::nullopt;
  std::size_t sent = 0;
  while (sent < request.size()) {
    const ssize_t n = send(channel_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      end();
      return std::nullopt;
    }
    sent += static_cast<std::size_t>(n);
  }
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + reply_wait_;
  while (!stopping() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{channel_, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    char c;
    const ssize_t n = recv(channel_, &c, 1, 0);
    if (n <= 0) break;  // the helper died
    if (c == '\n') return line;
    line += c;
  }
  hung_ = std::chrono::steady_clock::now() >= deadline;
  end();  // hung, dead or asked to stop: the next request starts a new helper
  return std::nullopt;
}

std::optional<double> ProbeProcess::duration(const std::string& video) {
  const auto reply = ask(std::string("duration") + '\0' + video + '\0');
  // No reply at all (hung twice) is a time-out too; a helper that could not
  // start is not (the next run has the same).
  set_timed_out(reply ? *reply == "late" : !stopping() && hung_);
  if (!reply || reply->rfind("ok ", 0) != 0) return std::nullopt;
  char* end = nullptr;
  const std::string number = reply->substr(3);
  const double seconds = std::strtod(number.c_str(), &end);
  if (end == number.c_str()) return std::nullopt;
  return seconds;
}

bool ProbeProcess::poster(const std::string& video, const std::string& jpeg) {
  const auto reply = ask(std::string("poster") + '\0' + video + '\0' + jpeg + '\0');
  set_timed_out(reply ? *reply == "late" : !stopping() && hung_);
  return reply && *reply == "ok";
}

std::unique_ptr<MediaProbe> make_media_probe() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::string helper = (exe.parent_path() / "morvel-probe").string();
    if (access(helper.c_str(), X_OK) == 0) return std::make_unique<ProbeProcess>(helper);
  }
  return std::make_unique<MpvProbe>();
}

}  // namespace morvel
