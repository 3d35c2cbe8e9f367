#pragma once
#include <cstdint>
#include <optional>

#include "common/progress_report.h"

namespace morvel {

// What the server keeps of one person's episode. Times are the server's clock
// (milliseconds since the epoch): a report is dated by the server's time of
// arrival minus the report's age, never by a client's clock.
struct ProgressEntry {
  int position = 0;             // seconds
  int duration = 0;             // seconds, 0 when not known
  bool watched = false;
  std::int64_t at_ms = 0;       // when the position was reached
  std::int64_t watched_ms = 0;  // when it was last seen watched (0 never)
  std::int64_t cleared_ms = 0;  // when the person last cleared it (0 never)
  bool operator==(const ProgressEntry&) const = default;
};

// The entry after a report dated `at_ms`; nullopt when the report changes
// nothing. The rule, so that reports arriving late (a queue sent when the
// server came back, a screen whose clock is hours off) never undo newer ones:
// - the position is the newest one: a report older than the kept position
//   does not replace it (on equal times the later arrival wins);
// - "watched" is set by a completing report of any age and cleared only by
//   the person (a clear), never by playing the episode again;
// - a clear empties the position and the mark of everything before it, and a
//   report made before the clear changes nothing at all, so a cleared place
//   never comes back from an older queued report.
std::optional<ProgressEntry> apply_report(const std::optional<ProgressEntry>& kept,
                                          const ProgressReport& report, std::int64_t at_ms);

// In progress: begun, not watched (the "继续观看" row).
inline bool in_progress(const ProgressEntry& e) { return e.position > 0 && !e.watched; }

}  // namespace morvel
