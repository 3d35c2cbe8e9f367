// The hand-off: any argument a second start gets reaches the running copy as
// one item, plays as it and gets a local play-list record that reads back as
// its path; any text an older second start sends leaves whole records only.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "parts/app/command_line.h"
#include "parts/app/hand_off.h"
#include "parts/app/hand_off_message.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "fuzz/property.h"
#include "parts/lists/local_record.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/window_harness.h"

namespace {

using namespace morvel;

// Every line of the local list is one whole record.
void lists_whole_records(testing::WindowHarness& h) {
  for (const std::string& line : text_lines(h.dir.read(kLocalList))) {
    if (!line.empty()) FUZZ_PROPERTY(split(line, "|").size() == 3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // UTF-8 only: a list file is decoded as a whole, and a path of other bytes
  // makes the next read take the file as GB18030, where a lone lead byte
  // swallows the "|" after it (docs/robustness.md, findings).
  const std::string start_folder = valid_utf8(in.ConsumeRandomLengthString(30));
  const bool older_sender = in.ConsumeBool();
  const std::string arg = valid_utf8(in.ConsumeRemainingBytesAsString());

  testing::WindowHarness h;
  h.ui.status_strip.rect.width = 784;
  ShellHooks hooks;
  HandOff hand_off(testing::hand_off_deps(h, hooks, h.rec));

  if (older_sender) {
    // The text of an older second start, whatever it holds.
    FUZZ_PROPERTY(hand_off.receive(arg) != HandOffAnswer::NotTaken);
    lists_whole_records(h);
    return 0;
  }
  const std::string item = command_line_item(arg, start_folder);
  const HandOffAnswer answer = hand_off.receive(hand_off_text({{item}, "", ""}));
  FUZZ_PROPERTY(answer != HandOffAnswer::NotTaken);
  lists_whole_records(h);
  // A local path comes through byte for byte (a NUL cannot be part of one).
  if (!is_absolute_path(item) || contains(item, std::string(1, '\0'))) return 0;
  const std::string played = h.player.url();
  FUZZ_PROPERTY(played == item_text(item));
  const auto lines = text_lines(h.dir.read(kLocalList));
  const bool recorded =
      !lines.empty() && lines.front() == local_record_line(file_part(played), played, 0);
  // The answer says whether the record was stored; a record that holds it
  // (any path within a record's bound) is.
  FUZZ_PROPERTY(recorded == (answer == HandOffAnswer::Taken));
  FUZZ_PROPERTY(recorded || played.size() > 8 * 1024);
  if (recorded) FUZZ_PROPERTY(parse_local_record(lines.front()).path == played);
  return 0;
}
