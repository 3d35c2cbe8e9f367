#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fakes/temp_folder.h"
#include "tests/integration/support/program_process.h"

namespace morvel::testing {
namespace {

using namespace std::chrono_literals;

bool window_shown() { return window_size("Morvel") != std::make_pair(0, 0); }

// Two starts of the program as a user makes them: the first stays, a second
// hands its command line over and ends.
TEST(HandOff, ASecondStartHandsItsItemToTheFirstAndEnds) {
  UserSession session;
  TempFolder dir;
  ProgramProcess first(dir.path(), session);
  first.start();
  ASSERT_TRUE(wait_until(window_shown, 20s)) << "the first copy showed no window";

  std::filesystem::create_directories(dir.file("My Movies"));
  const std::string item = dir.file("My Movies/第1集 clip.mp4");
  dir.write("My Movies/第1集 clip.mp4", "not really a video");

  TempFolder other;
  ProgramProcess second(other.path(), session);
  second.start({item});
  EXPECT_EQ(second.wait_exit(20s), 0) << "the second copy did not end";

  const std::string record = "第1集 clip.mp4|" + item + "|0";
  EXPECT_TRUE(wait_until([&] { return dir.read("date_f.dat").rfind(record + "\r\n", 0) == 0; },
                         10s))
      << dir.read("date_f.dat");
  EXPECT_TRUE(first.running());

  // Without an item the second start only brings the first window forward.
  ProgramProcess third(other.path(), session);
  third.start();
  EXPECT_EQ(third.wait_exit(20s), 0);
  EXPECT_TRUE(first.running());
  EXPECT_TRUE(window_shown());
  EXPECT_EQ(dir.read("date_f.dat").rfind(record + "\r\n", 0), 0u);
}

}  // namespace
}  // namespace morvel::testing
