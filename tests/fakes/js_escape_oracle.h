#pragma once
#include <string>
#include <vector>

namespace morvel::testing {

// A row of the recorded table of JavaScript's escape() and unescape() results.
struct OracleCase {
  std::string direction;  // "escape" or "unescape"
  std::string input, output;
};

// The rows of a table file (direction, input and output as JSON strings,
// tab-separated; "#" lines are comments). Empty when it cannot be read.
std::vector<OracleCase> read_js_escape_oracle(const std::string& path);

}  // namespace morvel::testing
