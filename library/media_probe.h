#pragma once
#include <atomic>
#include <optional>
#include <string>

namespace morvel {

// Reads what the library shows about a video beyond its name. The scanning
// thread calls it, never the server's.
class MediaProbe {
public:
  virtual ~MediaProbe() = default;
  // The length in seconds, or nullopt when the file cannot be read as a video.
  virtual std::optional<double> duration(const std::string& video) = 0;
  // Writes a JPEG picture from early in the video (a tenth of the way in) to
  // `jpeg`; false when none could be made.
  virtual bool poster(const std::string& video, const std::string& jpeg) = 0;
  // A batch is done: give back what probing holds until the next call.
  virtual void rest() {}

  // The last call gave no answer because the file took too long (a busy
  // machine, a slow disk), not because it is no video: worth asking again.
  bool timed_out() const { return timed_out_; }

  // A flag that, once set, makes a running call give up soon (the end of
  // the program must not wait for a slow file).
  void stop_when(const std::atomic<bool>* flag) { stop_ = flag; }

protected:
  bool stopping() const { return stop_ && stop_->load(); }
  void set_timed_out(bool on) { timed_out_ = on; }

private:
  bool timed_out_ = false;
  const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace morvel
