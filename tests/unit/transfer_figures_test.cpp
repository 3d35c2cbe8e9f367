/*
 * Checks the download and rate figures: progress in thousandths from cache facts, byte rates
 * turned to capped kbps, a media bit rate from the file size or the stream rates, a rate that
 * expires, and whole seconds rounded down or up.
 */
#include <gtest/gtest.h>

#include "media/transfer_figures.h"

namespace morvel {
namespace {

// Progress is cached seconds over the duration in thousandths, floored: 72.18 / 120 gives 601 and
// 30 / 120 gives 250. A true first cache field, or a cache past the length, makes 1000; nothing
// open, no cache facts or no length make 0.
TEST(DownloadProgress, LocalIsWholeAndLinksFollowTheCache) {
  struct Case { const char* what; bool active; bool network; CacheFacts cache; double duration; int want; };
  const Case cases[] = {
      {"nothing open", false, false, {}, 0, 0},
      {"nothing open, link", false, true, {true, 10}, 10, 0},
      {"local file", true, false, {}, 0, 1000},
      {"link, cache unknown", true, true, {}, 120, 0},
      {"link, length unknown", true, true, {false, 30}, 0, 0},
      {"link, a quarter held", true, true, {false, 30}, 120, 250},
      {"link, 60.15 % held", true, true, {false, 72.18}, 120, 601},
      {"link, held to the end", true, true, {true, 119.9}, 120, 1000},
      {"link, cache past the length", true, true, {false, 130}, 120, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(download_progress(c.active, c.network, c.cache, c.duration), c.want) << c.what;
  }
}

TEST(TransferFigures, SpeedAndRateInKbps) {
  EXPECT_EQ(transfer_kbps(false, 500000), 0) << "local files transfer nothing";
  EXPECT_EQ(transfer_kbps(true, 0), 0);
  EXPECT_EQ(transfer_kbps(true, -1), 0);
  // Bytes per second times 8 over 1000: 4288 gives 34.3, returned as 34.
  EXPECT_EQ(transfer_kbps(true, 4288), 34);
  EXPECT_EQ(transfer_kbps(true, 1'000'000'000), 32767) << "kept within 16 bits";


  struct Rate { const char* what; double video, audio; bool has_video; std::int64_t bytes; double duration; int want; };
  // A file size with a length wins over the stream rates: 750000 bytes × 8 / 6 s / 1000 is 1000,
  // and 86020 bytes gives 114.7, returned as 115. Without a size the stream rates add up, so 800 +
  // 128 gives 928.
  const Rate rates[] = {
      {"a stream without size: its streams", 800'000, 128'000, true, 0, 0, 928},
      {"the picture's rate not yet known", 0, 69'000, true, 0, 0, 0},
      {"sound only", 0, 128'000, false, 0, 0, 128},
      {"the file's average first", 0, 69'000, true, 750'000, 6.0, 1000},
      {"the average over measured streams", 800'000, 128'000, true, 86'020, 6.0, 115},
      {"negative rates", -1, 0, false, 0, 0, 0},
      {"no length", 0, 0, true, 1000, 0, 0},
  };
  for (const auto& r : rates) {
    EXPECT_EQ(media_kbps(r.video, r.audio, r.has_video, r.bytes, r.duration), r.want) << r.what;
  }
}

// A server that stops sending leaves the engine's last rate standing: after
// a few seconds without a new one, nothing flows.
TEST(TransferFigures, ARateNotToldForSomeSecondsIsNoRate) {
  // The rate stands up to and including kRateKeptSeconds, and is 0 by 35 seconds.
  EXPECT_EQ(flowing_rate(40000, 0.5), 40000);
  EXPECT_EQ(flowing_rate(40000, kRateKeptSeconds), 40000);
  EXPECT_EQ(flowing_rate(40000, 35), 0);
}

TEST(TransferFigures, WholeSeconds) {
  const std::tuple<double, int, int> cases[] = {
      {0.0, 0, 0}, {-3.0, 0, 0}, {0.99, 0, 1}, {5.96, 5, 6}, {6.0, 6, 6}, {4.4, 4, 4}};
  // Elapsed seconds round down and lengths round up, so 5.96 is 5 elapsed of a 6-second length;
  // negative input gives 0.
  for (const auto& [seconds, elapsed, length] : cases) {
    EXPECT_EQ(elapsed_seconds(seconds), elapsed) << seconds;
    EXPECT_EQ(length_seconds(seconds), length) << seconds;
  }
}

}  // namespace
}  // namespace morvel
