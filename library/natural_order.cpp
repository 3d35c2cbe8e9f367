/*
 * Orders names and episodes for listing. natural_compare walks both strings in step, comparing
 * each pair of digit runs by numeric value and every other byte case-blind in ASCII, then breaks
 * full ties by byte order. episode_before turns each ReadName into a tuple key and sorts on it,
 * falling back to natural_compare on the paths. season_group reads the same ReadName flags to pick
 * the heading number.
 */
#include "library/natural_order.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace morvel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int natural_compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && is_digit(a[ei])) ++ei;
      while (ej < b.size() && is_digit(b[ej])) ++ej;
      // Without the zeros the longer run is the larger number, so lengths decide first and equal
      // lengths compare as text: "007" against "10" trims to "7" (1 digit) and "10" (2 digits) and
      // gives -1. The zi + 1 < ei bound keeps the last digit, so "000" reads as "0".
      std::size_t zi = i, zj = j;  // skip leading zeros: "02" and "2" are the same value
      while (zi + 1 < ei && a[zi] == '0') ++zi;
      while (zj + 1 < ej && b[zj] == '0') ++zj;
      const std::size_t li = ei - zi, lj = ej - zj;
      if (li != lj) return li < lj ? -1 : 1;
      if (const int c = a.substr(zi, li).compare(b.substr(zj, lj)); c != 0) return c < 0 ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    const char ca = lower(a[i]), cb = lower(b[j]);
    if (ca != cb) {
      return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    }
    ++i;
    ++j;
  }
  // A name that is a prefix of the other sorts first. On a full tie such as "a02" and "a2", plain
  // bytes decide: '0' is before '2', so "a02" comes first.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int season_group(const ReadName& read) {
  if (read.extra) return kExtrasGroup;
  if (read.special) return 0;
  return read.season > 0 ? read.season : kNoSeason;
}

bool episode_before(const ReadName& a, std::string_view a_path, const ReadName& b,
                    std::string_view b_path) {
  const auto key = [](const ReadName& r) {
    const int kind = r.extra ? 2 : (r.special ? 1 : 0);
    // An episode with no season (-1) gets max(1, -1) = 1, so it sorts together with season 1.
    const int season = kind == 0 ? std::max(1, r.season) : 0;
    // A missing episode number (-1) becomes 0 under max, so unnumbered episodes tie with each
    // other and are ordered only by path.
    return std::make_tuple(kind, season, r.has_number() ? 0 : 1, std::max(0, r.episode), r.part);
  };
  const auto ka = key(a), kb = key(b);
  if (ka != kb) return ka < kb;
  return natural_compare(a_path, b_path) < 0;
}

}  // namespace morvel
