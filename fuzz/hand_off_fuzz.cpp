// The hand-off command text: any one-line text a second start sends plays as
// its item and gets a local play-list record that reads back as its name and
// path; whatever is sent, the list holds whole records only.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "app/hand_off.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "fuzz/property.h"
#include "lists/local_record.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/window_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using namespace morvel;
  FuzzedDataProvider in(data, size);
  // UTF-8 only: a list file is decoded as a whole, and a path of other bytes
  // makes the next read take the file as GB18030, where a lone lead byte
  // swallows the "|" after it (docs/robustness.md, findings).
  const std::string start_folder = valid_utf8(in.ConsumeRandomLengthString(30));
  const std::string sent = valid_utf8(in.ConsumeRemainingBytesAsString());

  // What a second start sends: relative paths made absolute against its folder.
  const std::string command = absolute_item(sent, start_folder);
  std::string item = replace_all(sent, "\"", "");
  if (!item.empty() && item.back() == '/') item.pop_back();
  if (contains(item, "://") || start_folder.empty()) FUZZ_PROPERTY(command == sent);

  testing::WindowHarness h;
  h.ui.status_strip.rect.width = 784;
  ShellHooks hooks;
  HandOff hand_off(testing::hand_off_deps(h, hooks, h.rec));
  hand_off.receive(command);

  if (command.empty()) return 0;
  const auto lines = text_lines(h.dir.read(kLocalList));
  for (const std::string& line : lines) {
    if (!line.empty()) FUZZ_PROPERTY(split(line, "|").size() == 3);
  }
  // Several lines are several dropped items: only whole records are checked.
  if (contains(command, "\n")) return 0;
  const std::string played = h.player.url();
  FUZZ_PROPERTY(!contains(played, "\""));
  FUZZ_PROPERTY(!lines.empty() && lines.front() == local_record_line(file_part(played), played, 0));
  const LocalRecord stored = parse_local_record(lines.front());
  FUZZ_PROPERTY(stored.path == played);
  return 0;
}
