#include "library/natural_order.h"

#include <cstddef>
#include <tuple>

namespace morvel {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The number starting at i (at most 6 digits count); i moves past all digits.
std::optional<int> read_number(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  int value = 0;
  while (i < s.size() && is_digit(s[i])) {
    if (i - start < 6) value = value * 10 + (s[i] - '0');
    ++i;
  }
  if (i == start) return std::nullopt;
  return value;
}

std::optional<EpisodeNumber> season_episode(std::string_view s) {
  for (std::size_t i = 0; i + 3 < s.size(); ++i) {
    if (lower(s[i]) != 's' || (i > 0 && is_letter(s[i - 1]))) continue;
    std::size_t j = i + 1;
    const auto season = read_number(s, j);
    if (!season || j >= s.size() || lower(s[j]) != 'e') continue;
    ++j;
    const auto episode = read_number(s, j);
    if (episode) return EpisodeNumber{*season, *episode};
  }
  return std::nullopt;
}

std::optional<EpisodeNumber> chinese_episode(std::string_view s) {
  static constexpr std::string_view kBefore = "第";
  static constexpr std::string_view kAfter[] = {"集", "话", "話", "期", "回"};
  for (std::size_t at = s.find(kBefore); at != std::string_view::npos;
       at = s.find(kBefore, at + 1)) {
    std::size_t j = at + kBefore.size();
    while (j < s.size() && s[j] == ' ') ++j;
    const auto episode = read_number(s, j);
    while (j < s.size() && s[j] == ' ') ++j;
    if (!episode) continue;
    for (std::string_view after : kAfter) {
      if (s.substr(j, after.size()) == after) return EpisodeNumber{0, *episode};
    }
  }
  return std::nullopt;
}

std::optional<EpisodeNumber> letter_episode(std::string_view s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (lower(s[i]) != 'e' || (i > 0 && is_letter(s[i - 1]))) continue;
    std::size_t j = i + 1;
    if (j < s.size() && lower(s[j]) == 'p') ++j;
    if (j < s.size() && (s[j] == ' ' || s[j] == '.')) ++j;
    const auto episode = read_number(s, j);
    if (episode && (j >= s.size() || !is_letter(s[j]))) return EpisodeNumber{0, *episode};
  }
  return std::nullopt;
}

}  // namespace

std::optional<EpisodeNumber> episode_number(std::string_view name) {
  if (auto n = season_episode(name)) return n;
  if (auto n = chinese_episode(name)) return n;
  return letter_episode(name);
}

int natural_compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && is_digit(a[ei])) ++ei;
      while (ej < b.size() && is_digit(b[ej])) ++ej;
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
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool episode_before(std::string_view a, std::string_view b) {
  const auto na = episode_number(a), nb = episode_number(b);
  if (na.has_value() != nb.has_value()) return na.has_value();
  if (na && (na->season != nb->season || na->episode != nb->episode)) {
    return std::tie(na->season, na->episode) < std::tie(nb->season, nb->episode);
  }
  return natural_compare(a, b) < 0;
}

}  // namespace morvel
