// Link payloads through the navigation protocol, against the fakes, with the
// server's reply fuzzed too: a recognised link is cancelled, the lists keep
// whole records, and the shell opens web addresses only.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/text_file.h"
#include "fuzz/property.h"
#include "parts/lists/list_page.h"
#include "parts/panes/pane_roster.h"
#include "tests/fakes/harness_parts.h"
#include "tests/fakes/window_harness.h"

namespace {

using namespace morvel;

constexpr int kWatchedPanes[] = {1, 2, 3, 4, 5, 11};
constexpr const char* kSchemes[] = {"rodorad://", "dadavu://", "open://", "delk://", "devur://",
                                    "http://srv.test/end/", ""};

bool whole_records(const std::string& text, std::size_t fields) {
  for (const std::string& line : text_lines(text)) {
    if (contains(line, "|") && split(line, "|").size() != fields) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int pane = kWatchedPanes[in.ConsumeIntegralInRange<std::size_t>(0, 5)];
  const std::string scheme = kSchemes[in.ConsumeIntegralInRange<std::size_t>(0, 6)];
  const bool local_shown = in.ConsumeBool();
  testing::WindowHarness h;
  h.inet.fallback = in.ConsumeRandomLengthString(200);
  h.dir.write(kNetList, in.ConsumeRandomLengthString(300));
  h.dir.write(kLocalList, in.ConsumeRandomLengthString(200));
  const std::string url = scheme + in.ConsumeRemainingBytesAsString();

  PaneRoster roster(testing::roster_deps(h, h.rec, h.rec));
  roster.connect();
  if (local_shown) h.shell_state.side_tab = kLocalListTab;
  // The list's lines as the lists read them (the byte order marks a line
  // starts with are no part of a record).
  const auto stored = [&h] {
    return read_stored_lines(h.dir.file(kNetList)).value_or(std::vector<std::string>{});
  };
  const auto before = stored();
  const bool cancelled = h.web(pane).click(url);
  h.run();   // navigations asked for and the server's reply

  const bool ours = (pane == 1 || pane == 5) ? contains(url, "rodorad://") || contains(url, "dadavu://")
                    : (pane == 3 || pane == 4) ? url.starts_with("open://") || url.starts_with("delk://")
                    : pane == 11               ? url.starts_with("devur://")
                                               : false;
  if (ours) FUZZ_PROPERTY(cancelled);
  // A record the protocol added is whole (the lines the list held before may
  // hold anything).
  const auto after = stored();
  if (!after.empty() && std::find(before.begin(), before.end(), after.front()) == before.end()) {
    FUZZ_PROPERTY(whole_records(after.front(), 7));
  }
  for (const std::string& uri : h.shell.opened) {
    FUZZ_PROPERTY(uri.starts_with("http://") || uri.starts_with("https://"));
  }
  return 0;
}
