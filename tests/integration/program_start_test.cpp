/*
 * Starts the program in an empty folder and checks the window size and each file the first start
 * writes there.
 */
#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/program_process.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;

TEST(ProgramStart, AFirstStartInAnEmptyFolderMakesItsFilesAndA990By655Window) {
  UserSession session;
  TempFolder dir;
  ProgramProcess program(dir.path(), session);
  program.start();
  ASSERT_TRUE(wait_until([] { return window_size("Morvel") != std::make_pair(0, 0); }, 20s))
      << "no window appeared";
  EXPECT_EQ(window_size("Morvel"), std::make_pair(990, 655));
  // Both play lists start out holding only a single CRLF.
  EXPECT_EQ(dir.read("date.dat"), "\r\n");
  EXPECT_EQ(dir.read("date_f.dat"), "\r\n");
  EXPECT_NE(dir.read("c.htm").find("暂无记录"), std::string::npos);
  EXPECT_NE(dir.read("f.htm").find("暂无记录"), std::string::npos);
  EXPECT_EQ(ini_read(dir.file("config.dll"), "S_q", "h_w", "0"), "14850");
  const std::string config = dir.read("config.dll");
  // Exactly 15 `=` signs are written into the new configuration file.
  EXPECT_EQ(std::count(config.begin(), config.end(), '='), 15);
}

}  // namespace
}  // namespace morvel::testing
