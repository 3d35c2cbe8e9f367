/*
 * Folds one report into a person's kept entry under the dating rules the header lays out. It
 * returns nullopt when the result equals what is kept, so callers write only real changes.
 */
#include "library/progress_rule.h"

#include <algorithm>

namespace morvel {

std::optional<ProgressEntry> apply_report(const std::optional<ProgressEntry>& kept,
                                          const ProgressReport& r, std::int64_t at_ms) {
  ProgressEntry e = kept.value_or(ProgressEntry{});
  // With no kept entry every report counts as fresh. Equal times also count, so a later arrival
  // replaces a same-dated position.
  const bool fresh = !kept || at_ms >= e.at_ms;
  if (r.event == ProgressEvent::Cleared) {
    e.cleared_ms = std::max(e.cleared_ms, at_ms);
    if (at_ms >= e.watched_ms) e.watched = false;
    if (fresh) {
      e.position = 0;
      e.at_ms = at_ms;
      if (r.duration > 0) e.duration = r.duration;
    }
  } else {
    // This drops the completion too, so a queued "ended" made before a clear cannot restore the
    // watched mark.
    if (kept && at_ms < e.cleared_ms) return std::nullopt;
    if (fresh) {
      e.position = r.event == ProgressEvent::Ended ? 0 : r.position;
      if (r.duration > 0) e.duration = r.duration;
      e.at_ms = at_ms;
    }
    if (completes(r)) {
      e.watched = true;
      e.watched_ms = std::max(e.watched_ms, at_ms);
    }
  }
  if (kept && e == *kept) return std::nullopt;
  return e;
}

}  // namespace morvel
