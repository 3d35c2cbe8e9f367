#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/player.h"

namespace morvel::testing {

// A scriptable player: tests set what it reports and read what was asked.
class FakePlayer : public Player {
public:
  std::string url() const override { return url_; }
  void set_url(const std::string& url) override { url_ = url; calls.push_back("url=" + url); }
  bool mute() const override { return mute_; }
  void set_mute(bool on) override { mute_ = on; calls.push_back(on ? "mute=-1" : "mute=0"); }
  void set_full_screen(bool on) override {
    full_screen = on;
    calls.push_back(on ? "full_screen=-1" : "full_screen=0");
  }
  int volume() const override { return volume_; }
  void set_volume(int level) override {
    volume_ = clamp_volume ? (level < 0 ? 0 : (level > 100 ? 100 : level)) : level;
    calls.push_back("volume=" + std::to_string(level));
  }
  int duration() const override { return duration_; }
  int speed() const override { return speed_; }
  int position() const override { return position_; }
  void set_position(int seconds) override {
    position_ = seconds;
    calls.push_back("position=" + std::to_string(seconds));
  }
  void play() override { calls.push_back("play"); }
  void pause() override { calls.push_back("pause"); }
  void stop() override { calls.push_back("stop"); }
  int state() const override { return state_; }
  void set_picture(int mode) override { calls.push_back("set_picture=" + std::to_string(mode)); }
  int bitrate() const override { return bitrate_; }
  void set_channel(int mode) override { calls.push_back("set_channel=" + std::to_string(mode)); }
  int progress() const override { return progress_; }
  void prebuffer(const std::string& url) override { calls.push_back("prebuffer=" + url); }
  void set_ad_page(const std::string& url) override { calls.push_back("ad_page=" + url); }
  void on_state_change(std::function<void()> handler) override {
    state_change_ = std::move(handler);
  }
  // The engine reports a new state.
  void report_state(int state) {
    state_ = state;
    if (state_change_) state_change_();
  }

  // What the player reports.
  std::string url_;
  bool mute_ = false;
  int volume_ = 50;
  int duration_ = 0;
  int speed_ = 0;
  int position_ = 0;
  int state_ = 0;
  int bitrate_ = 0;
  int progress_ = 0;
  bool full_screen = false;
  bool clamp_volume = true;

  std::vector<std::string> calls;

private:
  std::function<void()> state_change_;
};

}  // namespace morvel::testing
