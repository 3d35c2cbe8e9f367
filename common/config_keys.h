#pragma once
#include <string>

namespace morvel {

// One key of the configuration file: its section and name as stored (the
// texts stay as they are: users' files hold them), what a read gives when the
// key is missing, and the value a first run writes (nullptr: none, or one the
// program makes). Sections and names compare without letter case.
struct ConfigKey {
  const char* section;
  const char* name;
  const char* missing;
  const char* first_run;
};
// A key holding text (a name, a folder, an address).
struct TextKey : ConfigKey {};
// A key holding a whole number (a flag: 2 on, 1 off; a choice; a size).
struct NumberKey : ConfigKey {};

// Every key the program reads or writes, in one place.
namespace config {
inline constexpr TextKey kProgram{{"main", "Name", "", "Morvel"}};
inline constexpr TextKey kMachineId{{"User", "Name", "0", nullptr}};   // made at the first run
inline constexpr NumberKey kSkin{{"Skin", "Num", "0", "0"}};
inline constexpr TextKey kVersionStamp{{"Ver", "Name", "0", nullptr}};      // the program's stamp

// Closing the window: 3 asks once; otherwise "quit" decides (1 quits,
// anything else hides the window to the tray).
inline constexpr NumberKey kCloseAsked{{"S_q", "ts", "0", "3"}};
inline constexpr NumberKey kCloseToTray{{"S_q", "quit", "0", "2"}};
inline constexpr NumberKey kStopEngineOnQuit{{"S_q", "qvodk", "0", "2"}};
inline constexpr NumberKey kKeepWindowSize{{"S_q", "s_size", "0", "2"}};
inline constexpr NumberKey kWindowWidth{{"S_q", "h_w", "0", "14850"}};    // twips
inline constexpr NumberKey kWindowHeight{{"S_q", "h_h", "0", "9830"}};    // twips
inline constexpr NumberKey kBufferNext{{"S_q", "s_h", "0", "2"}};
inline constexpr NumberKey kPlayNext{{"S_q", "s_bo", "0", "2"}};
inline constexpr NumberKey kResumePosition{{"S_q", "s_jd", "0", "2"}};
inline constexpr NumberKey kEngineNotStarted{{"S_q", "qvodqi", "0", "2"}};
inline constexpr NumberKey kTrayNotices{{"S_q", "s_pao", "0", "2"}};
inline constexpr TextKey kEngineFolder{{"S_q", "qvodw", "0", nullptr}};    // found by the engine check
// The download folder while no engine folder is known.
inline constexpr TextKey kOwnDownloadFolder{{"S_q", "savepath", "", nullptr}};

inline constexpr TextKey kServerUrl{{"Server", "Url", "", nullptr}};
inline constexpr TextKey kLibraryFolders{{"Server", "Library", "", nullptr}};
inline constexpr TextKey kTvFolder{{"Server", "Tv", "", nullptr}};
}  // namespace config

// The key's text as stored, or its `missing` value.
std::string config_text(const std::string& file, const ConfigKey& key);
// The key's number; 0 when it reads as no number (how stored numbers are read).
int config_number(const std::string& file, const NumberKey& key);
// Writes a value (the file is replaced atomically); false when nothing was written.
bool config_write(const std::string& file, const TextKey& key, const std::string& value);
bool config_write(const std::string& file, const NumberKey& key, int value);
// Writes the key's first-run value.
bool config_write_first_run(const std::string& file, const ConfigKey& key);

}  // namespace morvel
