#pragma once
#include <chrono>
#include <functional>

namespace morvel::testing {

// Starts GTK once for the test program, with numbers formatted the C way as
// the program's start-up leaves them (libmpv needs it).
void start_gtk();

// Runs the main loop until `done` holds or the deadline passes; returns
// whether it held.
bool run_until(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = std::chrono::seconds(20));

}  // namespace morvel::testing
