/*
 * Gives the wall-clock time as local calendar fields or as epoch milliseconds, and one uniform
 * draw in [0, 1).
 */
#include "adapters/linux/system_clock.h"

#include <chrono>

namespace morvel {

std::tm SystemClock::local_now() const {
  const std::time_t now = std::time(nullptr);
  std::tm out{};
  localtime_r(&now, &out);
  return out;
}

std::int64_t SystemClock::now_ms() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Each call seeds a new generator from the steady clock XORed with random_device, so no state
// carries over between calls.
double SystemClock::random_unit() {
  std::mt19937_64 gen(static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ std::random_device{}()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

}  // namespace morvel
