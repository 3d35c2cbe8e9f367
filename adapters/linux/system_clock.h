/*
 * A Clock backed by the system's real clock and a random source seeded on each call.
 */
#pragma once
#include <random>

#include "ports/clock.h"

namespace morvel {

class SystemClock : public Clock {
public:
  std::tm local_now() const override;
  std::int64_t now_ms() const override;
  double random_unit() override;
};

}  // namespace morvel
