#pragma once
#include <functional>
#include <string>

namespace morvel {

// The notification-area icon and its balloons.
class Tray {
public:
  virtual ~Tray() = default;
  virtual void add(const std::string& tooltip) = 0;
  virtual void remove() = 0;
  virtual void set_tip(const std::string& tooltip) = 0;
  virtual void balloon(const std::string& title, const std::string& text) = 0;
  // False on a desktop without a notification area: hiding to it would leave
  // no way back.
  virtual bool available() const = 0;
  virtual void on_left_click(std::function<void()> handler) = 0;
  virtual void on_right_click(std::function<void()> handler) = 0;
};

}  // namespace morvel
