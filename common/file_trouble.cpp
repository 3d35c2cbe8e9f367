/*
 * Turns failures to read or write files into messages for the user, each path and kind of trouble
 * told once. One shared state holds the pairs already told, the messages queued while no handler
 * is set, and the handler itself.
 */
#include "common/file_trouble.h"

#include <cerrno>
#include <set>
#include <utility>
#include <vector>

namespace morvel {

namespace {

// The program's files are reached from the window's thread only.
struct Troubles {
  // Keyed by path and trouble only, so the same pair failing again with another errno stays
  // untold.
  std::set<std::pair<std::string, FileTrouble>> told;
  std::vector<std::string> waiting;   // reported before anyone could be told
  std::function<void(const std::string&)> tell;
};

Troubles& troubles() {
  static Troubles t;
  return t;
}

const char* reason(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM:
      return "没有权限";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "磁盘空间不足";
    case EROFS:
      return "磁盘只读";
    case EISDIR:
      return "这是一个文件夹";
    default:
      return "读写出错";
  }
}

}  // namespace

std::string file_trouble_message(const std::string& path, FileTrouble trouble, int error_number) {
  // Damaged ignores error_number: instead of a reason, the message names the file and its .bad
  // copy.
  if (trouble == FileTrouble::Damaged) {
    return "无法读取设置文件 " + path + "（内容已损坏），已改用默认设置。原文件保存为 " + path +
           ".bad。";
  }
  std::string text = trouble == FileTrouble::Unreadable ? "无法读取文件 " : "无法写入文件 ";
  text.append(path).append("（").append(reason(error_number)).append("）。");
  text.append("文件保持原样，相关的更改没有保存。");
  return text;
}

void report_file_trouble(const std::string& path, FileTrouble trouble, int error_number) {
  Troubles& t = troubles();
  if (!t.told.emplace(path, trouble).second) return;
  const std::string message = file_trouble_message(path, trouble, error_number);
  if (t.tell) {
    t.tell(message);
  } else {
    t.waiting.push_back(message);
  }
}

void on_file_trouble(std::function<void(const std::string& message)> tell) {
  Troubles& t = troubles();
  t.tell = std::move(tell);
  if (!t.tell) return;
  // The queue is taken out before telling. A handler that reports a new trouble meanwhile sends it
  // straight to itself, not into the list being read.
  const std::vector<std::string> waiting = std::move(t.waiting);
  t.waiting.clear();
  for (const std::string& message : waiting) t.tell(message);
}

void reset_file_troubles() { troubles() = Troubles{}; }

}  // namespace morvel
