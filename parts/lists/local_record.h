#pragma once
#include <string>

namespace morvel {

// A line of the local play list, "date_f.dat": name|path|position.
//
// A record stays one line of three fields whatever the file's name holds:
//   - the name's "|", CR and LF are written as %7C, %0D and %0A (the list
//     page shows the name through js_unescape, which turns them back);
//   - a path holding "|", CR or LF, or beginning with "%", is written as "%"
//     followed by the path with its "%", "|", CR and LF as %25, %7C, %0D and
//     %0A. Any other path is written as it is, byte for byte, as always, so
//     the lines of older files read unchanged (their paths are absolute or
//     addresses and never begin with "%").
// Lines written before this rule whose name and path held "|" have more than
// three fields; they read back whole: the position is the last field and the
// path begins at the first field that is absolute or an address.
struct LocalRecord {
  std::string name;       // as stored; shown through js_unescape
  std::string path;       // the file path or address, as opened
  std::string position;   // the text of the last field
};

LocalRecord parse_local_record(const std::string& line);
std::string local_record_line(const std::string& name, const std::string& path, int position);

}  // namespace morvel
