#pragma once
#include <cstdint>
#include <string_view>

namespace morvel {

// What a Range request header asks of a file of a given size.
struct ByteRangeAnswer {
  enum Kind { Whole, Partial, Unsatisfiable } kind = Whole;
  std::int64_t first = 0;
  std::int64_t length = 0;  // bytes to send (the whole size for Whole)
};

// One range of "bytes=" is served (first-last, first-, -suffix); a range that
// starts past the end is unsatisfiable (416). An absent, malformed or
// multi-range header is ignored and the whole file is sent, as HTTP allows.
ByteRangeAnswer answer_range(std::string_view header, std::int64_t size);

}  // namespace morvel
