/*
 * Tests how the machine id is made. adapter_id formats the first adapter's address with dashes and
 * gives "" for a placeholder, all-zero or missing address. rand_id joins the unpadded local time
 * with a three-digit random, and make_machine_id falls back to it when there is no adapter.
 */
#include "parts/app/machine_id.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_platform.h"

namespace morvel {
namespace {

using testing::FakeClock;
using testing::FakeNetworkAdapters;

TEST(MachineId, UsesOnlyTheFirstAdapterAndRejectsPlaceholderAddresses) {
  struct Case { std::vector<std::string> macs; std::string want; };
  const Case cases[] = {
      {{"00:1A:2B:3C:4D:5E"}, "00-1A-2B-3C-4D-5E"},
      {{"00:53:45:00:00:00", "00:1A:2B:3C:4D:5E"}, ""},
      {{"00:00:00:00:00:00"}, ""},
      {{""}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    FakeNetworkAdapters adapters;
    for (const auto& m : c.macs) adapters.adapters.push_back({"eth", m});
    EXPECT_EQ(adapter_id(adapters), c.want);
  }
}

TEST(MachineId, FallbackIsTheLocalTimeWithoutPaddingAndA3DigitRandom) {
  FakeClock clock;
  clock.now.tm_year = 2026 - 1900;
  clock.now.tm_mon = 2;   // March
  clock.now.tm_mday = 7;
  clock.now.tm_hour = 8;
  clock.now.tm_min = 5;
  clock.now.tm_sec = 9;
  // Traced: 100 + int(23.5/900 × 900 = 23.5) = 123; 0 gives 100 and 0.99999 gives 999.
  clock.random = 23.5 / 900;  // r = 123
  EXPECT_EQ(rand_id(clock), "202637859123");
  clock.random = 0.0;
  // Year 2026, month 3, day 7, 8:05:09 without padding fill exactly nine characters, so substr(9)
  // is the random part for this date.
  EXPECT_EQ(rand_id(clock).substr(9), "100");
  clock.random = 0.99999;
  EXPECT_EQ(rand_id(clock).substr(9), "999");

  FakeNetworkAdapters none;
  clock.random = 23.5 / 900;
  EXPECT_EQ(make_machine_id(none, clock), "202637859123");
}

}  // namespace
}  // namespace morvel
