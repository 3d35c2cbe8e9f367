#pragma once
#include <functional>
#include <string>

namespace morvel {

// The embedded player control. Members keep the names and meanings the rest of
// the program relies on; state values:
//   0 idle, 1 stopped, 2 paused, 3 playing, 4 buffering, 5 waiting, 6 ended,
//   7 preparing, 8 reconnecting, 9 fetching the torrent, 10 connecting, 11 stopping.
class Player {
public:
  virtual ~Player() = default;

  virtual std::string url() const = 0;           // "" while nothing is loaded
  virtual void set_url(const std::string& url) = 0;
  virtual bool mute() const = 0;
  virtual void set_mute(bool on) = 0;
  virtual void set_full_screen(bool on) = 0;
  virtual int volume() const = 0;                // the level it keeps, 0..100
  virtual void set_volume(int level) = 0;
  virtual int duration() const = 0;              // seconds, 0 while unknown
  virtual int speed() const = 0;                 // transfer speed, kbps
  virtual int position() const = 0;              // seconds from the start
  virtual void set_position(int seconds) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual int state() const = 0;
  // 0 stretch, 1 fit, 2 4:3, 3 5:4, 4 16:9
  virtual void set_picture(int mode) = 0;
  virtual int bitrate() const = 0;               // kbps
  // 0 mixed, 1 left, 2 right, 4 left to both, 5 right to both
  virtual void set_channel(int mode) = 0;
  virtual int progress() const = 0;              // downloaded share, tenths of a percent
  virtual void prebuffer(const std::string& url) = 0;
  virtual void set_ad_page(const std::string& url) = 0;
  // Called after state() changed, when the engine reports it (not on calls
  // made to the player), so the window can follow at once.
  virtual void on_state_change(std::function<void()> handler) = 0;
};

}  // namespace morvel
