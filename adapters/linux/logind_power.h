#pragma once
#include "ports/power.h"

namespace morvel {

// Switches the computer off through logind on the system bus. A forced power
// off asks no questions (no authentication prompt); otherwise logind may ask.
// Without a bus, or when logind refuses, it returns false and does nothing.
class LogindPower : public Power {
public:
  bool power_off(bool force) override;
};

}  // namespace morvel
