#pragma once

namespace morvel {

class Power {
public:
  virtual ~Power() = default;
  // Switches the computer off; force closes applications without asking.
  virtual bool power_off(bool force) = 0;
};

}  // namespace morvel
