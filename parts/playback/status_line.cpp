/*
 * Maps the player's state, transfer speed and bit rate to the status line's text, and each open
 * failure to its message.
 */
#include "parts/playback/status_line.h"

namespace morvel {

std::optional<std::string> status_line(PlayerState state, int speed) {
  const std::string s = std::to_string(speed);
  switch (state) {
    case PlayerState::Idle: return "停止播放";
    case PlayerState::Stopped: return "已停止";
    // Paused and Buffering show the speed in Kbps/S, Connecting in KB/S; each shows it only when
    // it is above 0.
    case PlayerState::Paused: return speed > 0 ? "已暂停 (" + s + "Kbps/S)" : "已暂停";
    case PlayerState::Playing: return std::nullopt;  // the playing line depends on more than the state
    // A speed of 0 is one not measured yet: no figure rather than a false one.
    case PlayerState::Buffering: return speed > 0 ? "正在缓冲 (" + s + "Kbps/S)" : "正在缓冲";
    case PlayerState::Ended: return "播放结束";
    case PlayerState::Preparing: return "准备读";
    case PlayerState::Reconnecting: return "重连中";
    case PlayerState::Connecting: return speed > 0 ? "正在连接 (" + s + "KB/S)" : "正在连接";
    case PlayerState::Stopping: return "正在停止";
  }
  // Reached only for a value outside the listed states.
  return std::nullopt;
}

std::string playing_line(int speed, int position, int bitrate) {
  // The speed wins only after the first 6 seconds: speed 300 at position 4 with bit rate 800 shows
  // the bit rate.
  if (speed > 0 && position > 6) return "播放中(" + std::to_string(speed) + " Kbps/S)";
  if (bitrate > 0) return "播放中(" + std::to_string(bitrate) + " Kbps)";
  return "播放中";
}

std::string open_failure_text(OpenFailure failure) {
  switch (failure) {
    // The empty text is what tell_failure takes as nothing to tell.
    case OpenFailure::None: return "";
    case OpenFailure::Missing: return "打开失败：文件不存在";
    case OpenFailure::Empty: return "打开失败：文件是空的";
    case OpenFailure::NotMedia: return "打开失败：不是可以播放的影音文件";
    case OpenFailure::NotFound: return "打开失败：服务器上没有这个文件";
    case OpenFailure::FolderAway: return "打开失败：片库里放这个文件的文件夹现在不在（未挂载或已移走）";
    case OpenFailure::Unreachable: return "打开失败：无法连接服务器";
    // Other shares the generic text returned after the switch.
    case OpenFailure::Other: break;
  }
  return "打开失败";
}

}  // namespace morvel
