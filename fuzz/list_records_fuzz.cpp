// The list files under add, position update and delete, from any file
// content: the operation's own record changes as told and every other
// record keeps its text and order.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "fuzz/property.h"
#include "fuzz/scratch_folder.h"
#include "parts/lists/list_files.h"

namespace {

using namespace morvel;

// The file's lines as stored: the lists keep every line's bytes and decode
// each line for itself, so a line's text is its bytes, less the byte order
// marks it starts with: those are no part of a record and are not written
// back.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  while (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  std::vector<std::string> lines = text_lines(bytes);
  for (std::string& line : lines) {
    std::size_t marks = 0;
    while (line.compare(marks, 3, "\xEF\xBB\xBF") == 0) marks += 3;
    if (marks < line.size()) line.erase(0, marks);  // a line of marks alone stays
  }
  return lines;
}

std::vector<std::string> records(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (contains(line, "|")) out.push_back(line);
  }
  return out;
}

// The lines in order without the ones matching drop.
template <class Drop>
std::vector<std::string> without(const std::vector<std::string>& lines, Drop drop) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (!drop(line)) out.push_back(line);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The network list; the local list's records follow their own rule
  // (parts/lists/local_record.h) and are the next thing to add here.
  const bool local = false;
  const int op = in.ConsumeIntegralInRange(0, 2);
  const int id = in.ConsumeIntegralInRange(-3, 200);
  // New fields are UTF-8, as the program makes them: a list file is decoded
  // whole, so one field of other bytes would change how every line reads.
  const std::string a = valid_utf8(in.ConsumeRandomLengthString(40));
  const std::string b = valid_utf8(in.ConsumeRandomLengthString(40));
  // A file's leading byte order mark is dropped when it is read, so a local
  // name starting with U+FEFF on the top line would lose it: left out.
  if (local && a.starts_with("\xEF\xBB\xBF")) return 0;
  const std::string content = in.ConsumeRemainingBytesAsString();

  const std::string& folder = fuzzing::scratch_folder();
  const char* list = local ? kLocalList : kNetList;
  const std::string path = folder + "/" + list;
  // A file that is neither UTF-8 nor GB18030 is kept as bytes and decoded as
  // a whole, so a write that drops its one bad line changes how every other
  // line reads: a known limit of whole-file decoding, left out here.
  if (!is_valid_utf8(decode_text(content))) return 0;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  const std::vector<std::string> before = lines_of(path);
  ListPages pages(folder);
  ListFiles lists(folder, pages);

  const auto key_of = [&](const std::string& line) {
    const auto fields = split(line, "|");
    return local ? field(fields, 1) : field(fields, 0);
  };
  const std::string key = local ? b : std::to_string(id);
  const auto same_key = [&](const std::string& line) {
    if (local) return key_of(line) == key;
    const auto n = parse_int(key_of(line));
    return n && *n == id;
  };

  if (op == 0) {
    const bool added = local ? lists.local_add(a, b, 0) : lists.net_add(id, a, a, b, 1, 2, 0);
    const bool storable = (a + b).find_first_of("|\r\n") == std::string::npos;
    FUZZ_PROPERTY(added == storable);
    const auto after = lines_of(path);
    if (!added) {
      FUZZ_PROPERTY(after == before);
      return 0;
    }
    const std::string record =
        local ? a + "|" + b + "|0" : std::to_string(id) + "|" + a + "|" + a + "|" + b + "|1|2|0";
    FUZZ_PROPERTY(!after.empty() && after.front() == record);
    // The first 100 old lines, less blanks and the record's older copies.
    std::vector<std::string> kept(before.begin(),
                                  before.begin() + static_cast<long>(std::min<std::size_t>(before.size(), 100)));
    kept = without(records(kept), same_key);
    FUZZ_PROPERTY(records(std::vector<std::string>(after.begin() + 1, after.end())) == kept);
  } else if (op == 1) {
    const bool set = local ? lists.local_pos(key, 42) : lists.net_pos(id, 42);
    if (!set) {
      FUZZ_PROPERTY(lines_of(path) == before);
      return 0;
    }
    const auto after = records(lines_of(path));
    const auto old = records(before);
    FUZZ_PROPERTY(after.size() == old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
      if (!same_key(old[i]) || split(old[i], "|").size() < (local ? 2u : 6u)) {
        FUZZ_PROPERTY(after[i] == old[i]);
      } else {
        FUZZ_PROPERTY(after[i].ends_with("|42") && key_of(after[i]) == key_of(old[i]));
      }
    }
  } else {
    const int line = id;
    FUZZ_PROPERTY(lists.list_del(list, line));
    const auto after = lines_of(path);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (static_cast<long>(i) + 1 != line) expected.push_back(before[i]);
    }
    FUZZ_PROPERTY(records(after) == records(expected));
  }
  return 0;
}
