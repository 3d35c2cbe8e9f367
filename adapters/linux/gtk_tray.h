#pragma once
#include <string>

#include "ports/tray.h"

typedef struct _GtkStatusIcon GtkStatusIcon;

namespace morvel {

// The tray icon as a GTK status icon; balloons are desktop notifications.
// Without a tray the icon is simply not shown (available() says so), and
// without a notification service a balloon shows nothing.
class GtkTray : public Tray {
public:
  explicit GtkTray(std::string icon_name = "video-x-generic");
  ~GtkTray() override;
  GtkTray(const GtkTray&) = delete;
  GtkTray& operator=(const GtkTray&) = delete;

  // The themed icon shown from the next add() on, and beside balloons.
  void set_icon_name(std::string name) { icon_name_ = std::move(name); }

  void add(const std::string& tooltip) override;
  void remove() override;
  void set_tip(const std::string& tooltip) override;
  void balloon(const std::string& title, const std::string& text) override;
  bool available() const override;
  void on_left_click(std::function<void()> handler) override { left_ = std::move(handler); }
  void on_right_click(std::function<void()> handler) override { right_ = std::move(handler); }

private:
  static void activated(GtkStatusIcon*, void* self);
  static void popup(GtkStatusIcon*, unsigned button, unsigned time, void* self);

  std::string icon_name_;
  GtkStatusIcon* icon_ = nullptr;
  std::function<void()> left_, right_;
};

}  // namespace morvel
