/*
 * Parses the header by hand: the "bytes=" prefix, one dash splitting trimmed start and end, each
 * read by a bounded digit parser. A missing start means a suffix and a missing end means up to the
 * file's end.
 */
#include "library/byte_range.h"

#include <optional>
#include <string>

#include "common/text.h"

namespace morvel {
namespace {

// Only plain digits after trimming, at most 18 of them, so the value stays below 10^18 and cannot
// overflow int64; a sign or any other character gives nullopt.
std::optional<std::int64_t> number(std::string_view s) {
  s = trim(s);
  if (s.empty() || s.size() > 18) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

ByteRangeAnswer answer_range(std::string_view header, std::int64_t size) {
  const ByteRangeAnswer whole{ByteRangeAnswer::Whole, 0, size};
  header = trim(header);
  static constexpr std::string_view kUnit = "bytes=";
  if (header.rfind(kUnit, 0) != 0) return whole;
  const std::string_view ranges = header.substr(kUnit.size());
  if (ranges.find(',') != std::string_view::npos) return whole;
  const std::size_t dash = ranges.find('-');
  if (dash == std::string_view::npos) return whole;
  const std::string_view from = trim(ranges.substr(0, dash)), to = trim(ranges.substr(dash + 1));
  const ByteRangeAnswer unsatisfiable{ByteRangeAnswer::Unsatisfiable, 0, 0};
  if (from.empty()) {  // the last N bytes
    const auto n = number(to);
    if (!n) return whole;
    if (*n == 0 || size == 0) return unsatisfiable;
    const std::int64_t len = *n < size ? *n : size;
    return {ByteRangeAnswer::Partial, size - len, len};
  }
  const auto first = number(from);
  if (!first) return whole;
  std::int64_t last = size - 1;
  if (!to.empty()) {
    const auto l = number(to);
    if (!l || *l < *first) return whole;
    // An end past the file is clamped: "bytes=100-5000" on 1000 bytes gives last 999, so first 100
    // and length 900.
    if (*l < last) last = *l;
  }
  if (*first >= size) return unsatisfiable;
  return {ByteRangeAnswer::Partial, *first, last - *first + 1};
}

}  // namespace morvel
