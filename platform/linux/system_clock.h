/*
 * A Clock backed by the running system's local time and randomness.
 */
#pragma once
#include <random>

#include "platform/clock.h"

namespace morvel {

class SystemClock : public Clock {
public:
  std::tm local_now() const override;
  double random_unit() override;
};

}  // namespace morvel
