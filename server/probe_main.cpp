// morvel-probe: reads the durations and makes the posters the library's
// scanner asks for, in a process of its own (see probe_process.h). Requests
// on standard input, fields ended by NUL: "duration" VIDEO, or "poster"
// VIDEO JPEG; one reply line each on standard output: "ok SECONDS", "ok",
// "no" (no video), or "late" (the file took too long to tell). Ends at the
// end of its input.
#include <malloc.h>
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "server/mpv_probe.h"

int main() {
  // Its parent's end is its end, even when the parent is killed.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The players' threads would each get an allocator arena of their own;
  // one arena keeps what a batch of files leaves behind small.
  mallopt(M_ARENA_MAX, 1);
  morvel::MpvProbe probe;
  std::string kind, video, jpeg;
  while (std::getline(std::cin, kind, '\0') && std::getline(std::cin, video, '\0')) {
    std::string reply = "no";
    if (kind == "duration") {
      if (const auto seconds = probe.duration(video)) {
        char text[64];
        std::snprintf(text, sizeof text, "ok %.3f", *seconds);
        reply = text;
      } else if (probe.timed_out()) {
        reply = "late";
      }
    } else if (kind == "poster" && std::getline(std::cin, jpeg, '\0')) {
      if (probe.poster(video, jpeg)) {
        reply = "ok";
      } else if (probe.timed_out()) {
        reply = "late";
      }
    } else {
      return 2;
    }
    std::cout << reply << '\n' << std::flush;
    malloc_trim(0);
  }
  return 0;
}
