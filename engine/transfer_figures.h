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

// The media's rate in kbps: the sum of the streams' rates while the engine
// measures them, otherwise the file's average (size over length).
int media_kbps(double video_bits_per_second, double audio_bits_per_second,
               std::int64_t file_bytes, double duration);

// Whole seconds as the program reads times: elapsed time counts completed
// seconds, a length is rounded to the nearest second.
int elapsed_seconds(double seconds);
int length_seconds(double seconds);

}  // namespace morvel
