/*
 * Tests the configuration file written at first run, its repair at start, and the typed keys read
 * and written through config_text, config_number and config_write. Each test works on a config.dll
 * in a fresh TempFolder, and kId supplies the machine id that fills User/Name.
 */
#include "parts/app/config_file.h"

#include <gtest/gtest.h>

#include "common/config_keys.h"
#include "common/ini_file.h"
#include "parts/settings/settings_flags.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;

// A callable rather than a string, because config_first_run and config_repair both take the id
// this way.
const auto kId = [] { return std::string("00-1A-2B-3C-4D-5E"); };

TEST(ConfigFile, FirstRunWritesExactlyTheFifteenKeysInOrder) {
  TempFolder dir;
  const std::string f = dir.file("config.dll");
  config_first_run(f, kId);
  config_repair(f, kId);  // the start repairs right after; it must change nothing
  // The expected text fixes section and key order and the CRLF line ends. h_w and h_h start at
  // 14850 and 9830, ts at 3, and the flags at 2.
  EXPECT_EQ(dir.read("config.dll"),
            "[main]\r\nName=Morvel\r\n[User]\r\nName=00-1A-2B-3C-4D-5E\r\n[Skin]\r\nNum=0\r\n"
            "[Ver]\r\nName=1.0\r\n[S_q]\r\nts=3\r\nquit=2\r\nqvodk=2\r\ns_size=2\r\n"
            "h_w=14850\r\nh_h=9830\r\ns_h=2\r\ns_bo=2\r\ns_jd=2\r\nqvodqi=2\r\ns_pao=2\r\n");
}

TEST(ConfigFile, RepairTable) {
  struct Case { const char* section; const char* key; const char* stored; const char* want; };
  // Each row overwrites one key of a first-run file and then repairs it. A value the key does not
  // allow goes back to its first-run value: quit "0" becomes "2" while "1" stays, ts keeps 1 and 2
  // but 7 becomes 3, and Ver Name "1.0 " with a trailing space is reset.
  const Case cases[] = {
      {"S_q", "quit", "abc", "2"},      {"S_q", "quit", "1", "1"},
      {"S_q", "quit", "0", "2"},        {"S_q", "ts", "7", "3"},
      {"S_q", "ts", "1", "1"},          {"S_q", "ts", "2", "2"},
      {"S_q", "ts", "x", "3"},          {"S_q", "h_w", "0", "14850"},
      {"S_q", "h_w", "5000", "5000"},   {"S_q", "h_h", "", "9830"},
      {"S_q", "s_pao", "1", "1"},       {"S_q", "qvodqi", "no", "2"},
      {"S_q", "s_jd", "0", "2"},        {"Ver", "Name", "0.9", "1.0"},
      {"Ver", "Name", "1.0 ", "1.0"},   {"User", "Name", "0", "00-1A-2B-3C-4D-5E"},
      {"User", "Name", "", "00-1A-2B-3C-4D-5E"},
      {"User", "Name", "kept-id", "kept-id"},
      {"Skin", "Num", "3", "3"},        // never repaired
  };
  for (const auto& c : cases) {
    // A fresh folder for each row keeps one row's write from affecting the next.
    TempFolder dir;
    const std::string f = dir.file("config.dll");
    config_first_run(f, kId);
    ini_write(f, c.section, c.key, c.stored);
    config_repair(f, kId);
    EXPECT_EQ(ini_read(f, c.section, c.key, "missing"), c.want)
        << c.section << "/" << c.key << " stored as [" << c.stored << "]";
  }
}

TEST(ConfigFile, RepairOfAMissingFileRecreatesTheDefaultsButNotTheNameStamps) {
  TempFolder dir;
  const std::string f = dir.file("config.dll");
  // Repairing a missing file writes the repaired keys but not main/Name. qvodw reads back the
  // fallback "0", so repair does not create it.
  config_repair(f, kId);
  EXPECT_EQ(ini_read(f, "S_q", "s_size", "missing"), "2");
  EXPECT_EQ(ini_read(f, "User", "Name", "missing"), "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(ini_read(f, "main", "Name", "missing"), "missing");
  EXPECT_EQ(ini_read(f, "S_q", "qvodw", "0"), "0");
}

TEST(ConfigKeys, ReadAsDeclaredAndWriteTheStoredTexts) {
  TempFolder dir;
  const std::string f = dir.file("config.dll");
  // Missing keys read as their declared values.
  EXPECT_EQ(config_text(f, config::kEngineFolder), "0");
  EXPECT_EQ(config_text(f, config::kOwnDownloadFolder), "");
  // Width reads as 0 when it is missing, not as its first-run value 14850.
  EXPECT_EQ(config_number(f, config::kWindowWidth), 0);

  config_write(f, config::kWindowWidth, 14850);
  config_write(f, config::kEngineFolder, "/opt/engine");
  EXPECT_EQ(ini_read(f, "S_q", "h_w", ""), "14850");
  EXPECT_EQ(ini_read(f, "S_q", "qvodw", ""), "/opt/engine");
  // Sections compare without letter case: the id written as "User" reads back.
  ini_write(f, "user", "Name", "id-1");
  EXPECT_EQ(config_text(f, config::kMachineId), "id-1");

  ini_write(f, "S_q", "h_h", "tall");
  // A stored value that is not a number reads as 0.
  EXPECT_EQ(config_number(f, config::kWindowHeight), 0);
  EXPECT_FALSE(config_write_first_run(f, config::kMachineId));   // made, never fixed
}

TEST(ConfigKeys, EachSettingsFlagHasAKeyOfItsOwn) {
  // Every pair of distinct entries is compared, so each flag's key is checked against all the
  // others.
  for (const SettingsFlag& a : kSettingsFlags) {
    for (const SettingsFlag& b : kSettingsFlags) {
      if (&a != &b) {
        EXPECT_STRNE(a.key->name, b.key->name) << a.caption;
      }
    }
    EXPECT_STREQ(a.key->first_run, "2") << a.key->name;   // flags start on
  }
}

}  // namespace
}  // namespace morvel
