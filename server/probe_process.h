#pragma once
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "library/media_probe.h"

namespace morvel {

// MediaProbe in a helper process ("morvel-probe" beside the program): libmpv,
// its libraries and what its players leave behind (some 50 MB) live there,
// and go when the helper ends after each batch (`rest`), so the serving
// process stays at its idle size. A helper that hangs past the wait or dies
// is started again and asked once more; no answer then, or a helper that
// took too long for the file, is a time-out (timed_out()), never "no video".
class ProbeProcess : public MediaProbe {
public:
  // `reply_wait`: how long a helper may take for one file before it is taken
  // for hung (its own limit is 15 s a file).
  explicit ProbeProcess(std::string helper,
                        std::chrono::milliseconds reply_wait = std::chrono::seconds(25));
  ~ProbeProcess() override;
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  std::optional<double> duration(const std::string& video) override;
  bool poster(const std::string& video, const std::string& jpeg) override;
  void rest() override;

private:
  // Sends one request (NUL-separated fields) and reads the reply line.
  std::optional<std::string> ask(const std::string& request);
  std::optional<std::string> ask_once(const std::string& request);
  bool start();
  void end();

  std::string helper_;
  std::chrono::milliseconds reply_wait_;
  pid_t pid_ = -1;
  int channel_ = -1;  // a socket: a helper that died gives EPIPE, not SIGPIPE
  bool hung_ = false;  // the last request waited out the reply wait
};

// The helper beside the running program, else the probe in this process
// (a copy of the program without its helper).
std::unique_ptr<MediaProbe> make_media_probe();

}  // namespace morvel
