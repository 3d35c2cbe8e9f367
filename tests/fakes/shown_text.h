/*
 * Lets tests read the string a DisplayText holds through a TextReader subclass that exposes
 * text_of, and compares and prints DisplayText by that string.
 */
#pragma once
#include <ostream>
#include <string>

#include "contracts/display_text.h"
#include "contracts/status_text.h"

namespace morvel {

// Tests read what the window shows (the program itself never does).
struct ShownText : TextReader {
  using TextReader::text_of;
};

inline const std::string& shown(const DisplayText& text) { return ShownText::text_of(text); }
// A StatusText is read through the DisplayText it currently shows.
inline const std::string& shown(const StatusText& status) { return shown(status.shown()); }

inline bool operator==(const DisplayText& a, const DisplayText& b) { return shown(a) == shown(b); }
inline bool operator==(const DisplayText& a, const std::string& b) { return shown(a) == b; }
inline bool operator==(const DisplayText& a, const char* b) { return shown(a) == b; }
inline std::ostream& operator<<(std::ostream& out, const DisplayText& text) {
  // The quotes make empty text or trailing spaces visible in failure messages.
  return out << '"' << shown(text) << '"';
}

}  // namespace morvel
