#pragma once
#include <chrono>
#include <functional>

namespace morvel::testing {

// GTK and gtkmm's wrappers, ready for the test's windows (once per process).
void init_gtk();

// Runs the main loop until done() holds or the time is up; true when done.
// The time is a deadline against hangs, not a measurement.
bool run_until(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace morvel::testing
