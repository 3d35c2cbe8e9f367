#pragma once
#include <cstdint>
#include <ctime>

namespace morvel {

// Local time and randomness, injectable for tests.
class Clock {
public:
  virtual ~Clock() = default;
  virtual std::tm local_now() const = 0;
  // The machine's own clock, milliseconds since the epoch.
  virtual std::int64_t now_ms() const = 0;
  // A number in [0, 1), seeded from the clock.
  virtual double random_unit() = 0;
};

}  // namespace morvel
