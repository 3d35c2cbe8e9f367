#include "parts/app/config_file.h"

#include <cerrno>
#include <cstdio>

#include "common/config_keys.h"
#include "common/file_trouble.h"
#include "common/text.h"
#include "common/text_file.h"

namespace morvel {

namespace {

// The numbers a first run writes after the close question, in their order; a
// repair gives each its first-run value when it reads as 0 or as no number.
constexpr const NumberKey* kRepairedNumbers[] = {
    &config::kCloseToTray,  &config::kStopEngineOnQuit, &config::kKeepWindowSize,
    &config::kWindowWidth,  &config::kWindowHeight,     &config::kBufferNext,
    &config::kPlayNext,     &config::kResumePosition,   &config::kEngineNotStarted,
    &config::kTrayNotices};

// Control bytes no text editor writes into a settings file (tabs and line
// ends aside): binary data, even after a valid section.
bool binary(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) return true;
  }
  return false;
}

}  // namespace

void config_first_run(const std::string& file, const std::function<std::string()>& make_id) {
  config_write_first_run(file, config::kProgram);
  config_write(file, config::kMachineId, make_id());
  config_write_first_run(file, config::kSkin);
  config_write(file, config::kVersionStamp, kVersion);
  config_write_first_run(file, config::kCloseAsked);
  for (const NumberKey* key : kRepairedNumbers) config_write_first_run(file, *key);
}

bool config_set_aside_damaged(const std::string& file) {
  const auto bytes = read_file_bytes(file);
  if (!bytes) return false;   // absent, or unreadable: reported where it is read
  bool has_section = false;
  bool blank = true;
  for (const std::string& line : text_lines(*bytes)) {
    const std::string_view text = trim(line);
    blank = blank && text.empty();
    has_section = has_section || (text.size() >= 2 && text.front() == '[' &&
                                  text.find(']') != std::string_view::npos);
  }
  if (!binary(*bytes) && (has_section || blank)) return false;
  if (std::rename(file.c_str(), (file + ".bad").c_str()) != 0) {
    report_file_trouble(file, FileTrouble::Unwritable, errno);
    return false;
  }
  report_file_trouble(file, FileTrouble::Damaged, 0);
  return true;
}

void config_repair(const std::string& file, const std::function<std::string()>& make_id) {
  const std::string id = config_text(file, config::kMachineId);
  const std::string ver = config_text(file, config::kVersionStamp);
  const int ts = config_number(file, config::kCloseAsked);

  if (id == "0" || id.empty()) config_write(file, config::kMachineId, make_id());
  if (ver != kVersion) config_write(file, config::kVersionStamp, kVersion);
  if (ts != 1 && ts != 2) config_write_first_run(file, config::kCloseAsked);

  for (const NumberKey* key : kRepairedNumbers) {
    if (config_number(file, *key) == 0) config_write_first_run(file, *key);
  }
}

}  // namespace morvel
