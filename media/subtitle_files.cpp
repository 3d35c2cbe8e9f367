/*
 * Decides which names are subtitle files, reads the language part of a subtitle's name, and
 * derives the name a served subtitle is shown under. It also picks, from a folder's listing, the
 * subtitle files that belong to one video. A subtitle belongs when its stem equals the video's
 * base, or equals that base plus one dot-free language part. It is turned away when its stem is
 * itself the base of another non-subtitle file in the listing. The functions share no state; each
 * works only on the strings it is given.
 */
#include "media/subtitle_files.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/paths.h"
#include "common/text.h"

namespace morvel {

namespace {

// is_subtitle_file compares these without regard to case, so "SRT" also counts.
constexpr std::array<std::string_view, 4> kExtensions{"srt", "ass", "ssa", "vtt"};

std::string_view base_of(std::string_view name) {
  // Cuts at the last dot only, so "Show.en.srt" gives "Show.en"; a name with no dot comes back
  // whole.
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// Needs at least one letter, so "en-US" and "zh_2" pass, but "1080" and "" fail; more than 16
// characters also fail.
bool is_language_part(std::string_view part) {
  if (part.empty() || part.size() > 16) return false;
  bool letter = false;
  for (const char c : part) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      letter = true;
    } else if (!std::isdigit(u) && c != '-' && c != '_') {
      return false;
    }
  }
  return letter;
}

}  // namespace

bool is_subtitle_file(std::string_view name) {
  const auto dot = name.rfind('.');
  // A dot at position 0 means the name is only an extension, such as ".srt", and is refused.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view ext = name.substr(dot + 1);
  return std::any_of(kExtensions.begin(), kExtensions.end(),
                     [&](std::string_view known) { return same_ignoring_case(ext, known); });
}

// "dir/Show.en-US.srt" is cut to "Show.en-US.srt", then to "Show.en-US", giving "en-US".
// "Show.srt" leaves "Show", which has no dot, so the result is "".
std::string subtitle_language(std::string_view name) {
  const auto slash = name.rfind('/');
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  const std::string_view base = base_of(name);
  const auto dot = base.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view part = base.substr(dot + 1);
  return is_language_part(part) ? std::string(part) : std::string();
}

std::string subtitle_shown_name(std::string_view address) {
  // When there is no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole address is
  // used.
  const std::string_view last = address.substr(address.rfind('/') + 1);
  // An address without "://" is a local path and shows its last segment unchanged.
  if (address.find("://") == std::string_view::npos) return std::string(last);
  // "DIGITS.DIGITS." before the name: the served episode and file number.
  std::size_t at = 0;
  // For "12.3.Name%20A.srt" the first pass ends at=3 and the second at=5. A missing digit run
  // (digits == at), a run that reaches the end, or a run not followed by '.' falls back to the raw
  // segment.
  for (int part = 0; part < 2; ++part) {
    const std::size_t digits = last.find_first_not_of("0123456789", at);
    if (digits == at || digits == std::string_view::npos || last[digits] != '.') {
      return std::string(last);
    }
    at = digits + 1;
  }
  // If unescaping fails or yields an empty name, the raw segment is shown instead.
  const auto name = unescaped_name(last.substr(at));
  return name && !name->empty() ? *name : std::string(last);
}

std::vector<std::string> subtitle_files_of(const std::string& video,
                                           const std::vector<std::string>& names) {
  const std::string_view base = base_of(video);
  // True when some other non-subtitle name in the folder has `candidate` as its base, meaning the
  // subtitle is that file's own.
  const auto other_video_base = [&](std::string_view candidate) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return n != video && !is_subtitle_file(n) && base_of(n) == candidate;
    });
  };
  std::vector<std::string> found;
  for (const std::string& name : names) {
    if (!is_subtitle_file(name)) continue;
    const std::string_view stem = base_of(name);
    if (stem == base) {
      found.push_back(name);
      continue;
    }
    // The stem must be base, then '.', then at least one character; the size check also keeps
    // stem[base.size()] in range.
    if (stem.size() <= base.size() + 1 || stem.substr(0, base.size()) != base ||
        stem[base.size()] != '.') {
      continue;
    }
    const std::string_view part = stem.substr(base.size() + 1);
    // Only one extra part is allowed: with video "Show", "Show.a.b.srt" leaves "a.b" and is
    // skipped.
    if (part.find('.') != std::string_view::npos || !is_language_part(part)) continue;
    if (other_video_base(stem)) continue;   // "Show.S01.srt" beside "Show.S01.mkv"
    found.push_back(name);
  }
  // Results come out in plain byte order of the full names.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace morvel
