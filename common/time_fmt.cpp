/*
 * Formats seconds for display, switching from mm:ss to h:mm:ss once the count reaches one hour.
 */
#include "common/time_fmt.h"

#include <cstdio>

namespace morvel {

std::string time_fmt(int seconds) {
  if (seconds < 0) seconds = 0;  // a player that reports nonsense shows 00:00
  const int hours = seconds / 3600;
  const int minutes = (seconds % 3600) / 60;
  const int secs = (seconds % 3600) % 60;
  char buf[32];
  if (hours == 0) {
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  } else {
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, shown as 1:02:05.
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", hours, minutes, secs);
  }
  return buf;
}

}  // namespace morvel
