#include "parts/services/popup_file.h"

#include "common/text.h"
#include "parts/services/web_address.h"

namespace morvel {

std::optional<PopupPlan> parse_popup_file(std::string_view text) {
  if (!contains(text, "||")) return std::nullopt;
  const auto fields = split(text, "||");
  PopupPlan plan;
  if (const int delay = int_or_zero(field(fields, 0)); delay != 0) plan.delay = delay;
  if (const int minutes = int_or_zero(field(fields, 1)); minutes != 0) plan.minutes = minutes;
  plan.repeat = int_or_zero(field(fields, 2)) == 1;
  for (const auto& entry : split(field(fields, 3), "$$$")) {
    const std::string url(trim(entry));
    if (!is_web_address(url)) continue;
    plan.urls.push_back(url);
    // Stops once kMaxPopupPages addresses are kept.
    if (plan.urls.size() == kMaxPopupPages) break;
  }
  return plan;
}

}  // namespace morvel
