#pragma once
#include <array>
#include <string>

#include "parts/settings/settings_flags.h"
#include "parts/shell/control.h"

namespace morvel {

// A tab label d_z(i): page i shows while it is selected. Colours 0xRRGGBB.
struct SettingsTab {
  std::string caption;
  int background = 0xDADADA;
  int text_color = 0x000000;
};

// The link label L1(0) on the about page.
struct SettingsLink {
  std::string caption;
  std::string address;  // what a click opens; "" for nothing
  int text_color = 0x0000FF;
  bool underline = false;
};

// The settings dialog's controls as plain data; the view mirrors them.
struct SettingsModel {
  static constexpr int kAboutPage = 0;
  static constexpr int kSettingsPage = 1;
  static constexpr int kCachePage = 2;

  std::array<SettingsTab, 3> tabs{{{"关于软件"}, {"软件设置"}, {"缓存设置"}}};
  int page = kSettingsPage;   // the page pz(page) shown
  SettingsChecks checks{};    // checked state of each box
  std::string folder_text;          // the download folder box
  bool dengdeng = false;      // the "please wait" label while a folder change runs
  SettingsLink site_link;
  Face close_mark;                  // the close mark's face
};

}  // namespace morvel
