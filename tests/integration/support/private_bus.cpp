/*
 * Starts a private dbus-daemon, takes its address and process id from the first two lines it
 * prints, and stops it with SIGTERM on destruction.
 */
#include "tests/integration/support/private_bus.h"

#include <signal.h>

#include <cstdlib>
#include <vector>

#include "common/text_file.h"
#include "tests/integration/support/desktop.h"

namespace morvel::testing {

PrivateBus::PrivateBus() {
  const std::vector<std::string> lines =
      text_lines(command_output("dbus-daemon --session --fork --print-address=1 --print-pid=1"));
  // With fewer than two lines, the address stays empty and pid_ stays -1, so nothing is killed.
  if (lines.size() >= 2) {
    address_ = lines[0];
    pid_ = std::atoi(lines[1].c_str());
  }
}

PrivateBus::~PrivateBus() {
  if (pid_ > 0) kill(pid_, SIGTERM);
}

double PrivateBus::player_position() const {
  return std::atof(command_output(env() + " playerctl -p morvel position 2>/dev/null").c_str());
}

}  // namespace morvel::testing
