/*
 * Turns the engine's raw figures into the whole numbers the status displays use: download share,
 * transfer and media rates, and whole seconds. Each function is a stateless conversion.
 */
#include "media/transfer_figures.h"

#include <algorithm>
#include <cmath>

namespace morvel {

int download_progress(bool active, bool network, const CacheFacts& cache, double duration) {
  if (!active) return 0;
  if (!network || cache.eof_cached) return 1000;
  if (cache.cache_end <= 0 || duration <= 0) return 0;
  // Holding 30 s of a 120 s item gives 250, read as 25.0%; floor and clamp keep the result within
  // 0..1000.
  const double share = cache.cache_end / duration * 1000.0;
  return static_cast<int>(std::clamp(std::floor(share), 0.0, 1000.0));
}

int transfer_kbps(bool network, std::int64_t bytes_per_second) {
  if (!network || bytes_per_second <= 0) return 0;
  // The +500 rounds to the nearest kbps: 1000 B/s is 8000 bits, and (8000+500)/1000 gives 8.
  const std::int64_t kbps = (bytes_per_second * 8 + 500) / 1000;
  return static_cast<int>(std::min<std::int64_t>(kbps, 32767));
}

std::int64_t flowing_rate(std::int64_t bytes_per_second, double seconds_since_told) {
  return seconds_since_told > kRateKeptSeconds ? 0 : bytes_per_second;
}

int media_kbps(double video_bits_per_second, double audio_bits_per_second, bool has_video,
               std::int64_t file_bytes, double duration) {
  double bits_per_second = 0;
  if (file_bytes > 0 && duration > 0) {
    bits_per_second = static_cast<double>(file_bytes) * 8.0 / duration;
  } else if (!has_video || video_bits_per_second > 0) {
    bits_per_second = std::max(video_bits_per_second, 0.0) + std::max(audio_bits_per_second, 0.0);
  }
  // Capping at 2e9 keeps lround's result within int.
  return static_cast<int>(std::lround(std::min(bits_per_second / 1000.0, 2.0e9)));
}

int elapsed_seconds(double seconds) {
  // The negated test also sends NaN to 0, which a plain seconds <= 0 check would let through.
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::min(std::floor(seconds), 2.0e9));
}

int length_seconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::min(std::round(seconds), 2.0e9));
}

}  // namespace morvel
