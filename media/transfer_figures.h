#pragma once
#include <cstdint>

namespace morvel {

// What the engine says about the part of a network item it already holds.
struct CacheFacts {
  bool eof_cached = false;   // everything up to the end is held
  double cache_end = -1;     // seconds of media held from the start; < 0 unknown
};

// Downloaded share in tenths of a percent, 0..1000. A local file counts as
// fully downloaded; with nothing open nothing is downloaded.
int download_progress(bool active, bool network, const CacheFacts& cache, double duration);

// Transfer speed in kbps from bytes per second; local files transfer nothing.
// Kept within 16 bits, as the status line expects.
int transfer_kbps(bool network, std::int64_t bytes_per_second);

// The engine tells its rate only when it changes, and not at all while its
// reader waits on a server that sends nothing: a rate told longer ago than
// this is no rate any more.
constexpr double kRateKeptSeconds = 3;
// The rate that flows now: the last one told, or 0 when it is older than
// kRateKeptSeconds.
std::int64_t flowing_rate(std::int64_t bytes_per_second, double seconds_since_told);

// The media's rate in kbps: the file's average (size over length) when both
// are known; otherwise the sum of the streams' rates, but only once every
// stream has one (a picture's rate comes at its next key frame, and the sound's
// alone would read as the whole). 0 while not known.
int media_kbps(double video_bits_per_second, double audio_bits_per_second, bool has_video,
               std::int64_t file_bytes, double duration);

// Whole seconds as the program reads times: elapsed time counts completed
// seconds, a length is rounded to the nearest second.
int elapsed_seconds(double seconds);
int length_seconds(double seconds);

}  // namespace morvel
