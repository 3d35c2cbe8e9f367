#pragma once
#include <array>
#include <string>

#include "common/config_keys.h"

namespace morvel {

// The dialog's check boxes Check1(0)..checks(8); there is no box 4.
inline constexpr int kSettingsBoxCount = 9;
using SettingsChecks = std::array<bool, kSettingsBoxCount>;

// One on/off setting and the check box that shows it.
struct SettingsFlag {
  int box;
  const NumberKey* key;
  const char* caption;
};

// The eight flags in the order they are written.
inline constexpr std::array<SettingsFlag, 8> kSettingsFlags = {{
    {5, &config::kCloseToTray, "关闭软件最小化到托盘"},
    {6, &config::kStopEngineOnQuit, "关闭软件同时结束外部播放器和下载程序"},
    {0, &config::kKeepWindowSize, "保存软件界面大小"},
    {1, &config::kBufferNext, "自动缓冲下一集"},
    {2, &config::kPlayNext, "自动播放下一集"},
    {3, &config::kResumePosition, "记录影片播放进度"},
    {7, &config::kEngineNotStarted, "启动软件不结束已运行的外部播放器"},
    {8, &config::kTrayNotices, "托盘显示气泡提示"},
}};

// The settings page's two headings and their boxes from top to bottom.
struct SettingsGroup {
  const char* heading;
  std::array<int, 5> boxes;
  int count;
};
inline constexpr std::array<SettingsGroup, 2> kSettingsGroups = {{
    {"常规设置", {5, 7, 6, 8, 0}, 5},
    {"播放设置", {1, 2, 3, 0, 0}, 3},
}};

// The caption of a box, "" for box 4 and numbers out of range.
std::string flag_caption(int box);

// A box is checked unless its value reads as the number 1.
bool flag_checked(const std::string& value);

// The boxes as the configuration has them (a missing key reads "0": checked).
SettingsChecks read_flags(const std::string& config_file);
// "2" for each checked box, "1" for each unchecked one, in the order above.
void write_flags(const std::string& config_file, const SettingsChecks& checks);

}  // namespace morvel
