#pragma once
#include <sys/types.h>

#include <string>

namespace morvel::testing {

// A session bus of its own while the object lives, for the programs a test
// starts with env(): the desktop's remote control (MPRIS) of that program is
// then the only one the test can reach, whatever else runs on the machine.
class PrivateBus {
public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // "DBUS_SESSION_BUS_ADDRESS=..." for the program's environment.
  std::string env() const { return "DBUS_SESSION_BUS_ADDRESS=" + address_; }
  // Where the program on this bus plays, in seconds, as the desktop's remote
  // control reads it (0 when it plays nothing or does not answer).
  double player_position() const;

private:
  std::string address_;
  pid_t pid_ = -1;
};

}  // namespace morvel::testing
