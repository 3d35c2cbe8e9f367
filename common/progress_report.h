#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// What happened to a library episode on a screen, as the window reports it to
// the library server (docs/library.md, "Progress").
enum class ProgressEvent { Start, Playing, Paused, Stopped, Ended, Cleared };

// One report. `age_ms` is how long ago it happened by the reporting machine's
// own clock, measured when it is sent: the server dates it by its own clock
// minus the age, so machines whose clocks disagree still order their events
// right.
struct ProgressReport {
  int episode = 0;       // the episode's id in the library
  int position = 0;      // seconds
  int duration = 0;      // seconds, 0 when not known
  ProgressEvent event = ProgressEvent::Playing;
  std::int64_t age_ms = 0;
  bool operator==(const ProgressReport&) const = default;
};

// Watched: the end, or a stop past nine tenths of a known length.
bool completes(const ProgressReport& report);

// "episode=ID&position=S&duration=S&event=NAME&age=MS"; the event's name is
// one of start, play, pause, stop, end, clear.
std::string report_line(const ProgressReport& report);
// nullopt for a line that is not one (a field missing, not a number, an
// unknown event, a negative value).
std::optional<ProgressReport> parse_report_line(std::string_view line);

// What the server keeps of a person's episode, as its reply to a question
// about it: "position=S&duration=S&watched=0|1&age=MS" (age: how long ago, by
// the server's clock). An empty reply means nothing is kept.
struct ProgressPlace {
  int position = 0;
  int duration = 0;
  bool watched = false;
  std::int64_t age_ms = 0;
  bool operator==(const ProgressPlace&) const = default;
};
std::string place_line(const ProgressPlace& place);
std::optional<ProgressPlace> parse_place_line(std::string_view line);

// The header a write must carry: a page of another site cannot add it to a
// request without the server's consent (which it never gives).
inline constexpr const char* kClientHeader = "X-Morvel-Client";

}  // namespace morvel
