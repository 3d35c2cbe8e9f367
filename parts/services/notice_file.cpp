/*
 * Splits the notice file into trimmed text and link pairs, skipping entries without "||" and
 * reading no more than the first kMaxNotices entries.
 */
#include "parts/services/notice_file.h"

#include "common/text.h"

namespace morvel {

std::vector<Notice> parse_notice_file(std::string_view text) {
  std::vector<Notice> notices;
  if (!contains(text, "||")) return notices;
  const auto entries = split(text, "$$$");
  // The limit counts entries read, including the ones that are skipped.
  for (std::size_t i = 0; i < entries.size() && i < kMaxNotices; ++i) {
    if (!contains(entries[i], "||")) continue;
    const auto parts = split(entries[i], "||");
    // Entries usually sit on lines of their own.
    notices.push_back({std::string(trim(parts[0])), std::string(trim(parts[1]))});
  }
  return notices;
}

}  // namespace morvel
