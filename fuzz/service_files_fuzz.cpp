// The server's notice, popup and switch files: any reply gives a bounded,
// well-formed result made of pieces of the reply.
#include <string>
#include <string_view>

#include "common/text.h"
#include "fuzz/property.h"
#include "parts/services/notice_file.h"
#include "parts/services/popup_file.h"
#include "parts/services/switch_file.h"

namespace {

using namespace morvel;

// True when part occurs in whole; an empty part is found at position 0, so an empty field always
// passes.
bool piece_of(std::string_view whole, std::string_view part) {
  return whole.find(part) != std::string_view::npos;
}

}  // namespace

// The same bytes go to all three parsers, so each must cope with text shaped for the others.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto notices = parse_notice_file(text);
  FUZZ_PROPERTY(notices.size() <= kMaxNotices);
  // Without a "||" in the reply no notice can be built, so the list must be empty.
  if (!contains(text, "||")) FUZZ_PROPERTY(notices.empty());
  for (const Notice& n : notices) {
    for (const std::string& s : {n.text, n.link}) {
      FUZZ_PROPERTY(!contains(s, "$$$") && piece_of(text, s) && trim(s) == s);
    }
    FUZZ_PROPERTY(!contains(n.text, "||"));
  }

  const auto plan = parse_popup_file(text);
  // A plan comes back exactly when the reply holds "||"; its page list may still be empty.
  FUZZ_PROPERTY(plan.has_value() == contains(text, "||"));
  if (plan) {
    FUZZ_PROPERTY(plan->delay != 0 && plan->minutes != 0);
    FUZZ_PROPERTY(plan->urls.size() <= kMaxPopupPages);
    for (const std::string& url : plan->urls) {
      FUZZ_PROPERTY(url.starts_with("http://") || url.starts_with("https://"));
      FUZZ_PROPERTY(!contains(url, "$$$") && !contains(url, "||") && piece_of(text, url));
    }
  }

  const auto switches = parse_switch_file(text);
  FUZZ_PROPERTY(switches.has_value() == contains(text, "===="));
  if (switches) {
    FUZZ_PROPERTY(!contains(switches->reco_on_exit, "===="));
    FUZZ_PROPERTY(switches->latest_ver.find_first_of("\r\n") == std::string::npos);
    // The result is dropped: the call only has to get through any one-line version text the parser
    // returns.
    newer_version(switches->latest_ver);
  }
  return 0;
}
