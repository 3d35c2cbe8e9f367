/*
 * Turns progress reports and places into "name=value&..." lines and reads them back. Writers build
 * the fields in a fixed order. Readers split a line into a map with fields_of, then take each
 * named field through FieldReader. Any bad field resets that map, so a single ok() check after the
 * struct is built tells whether the whole line was valid. kEvents is the single table used for
 * names in both directions.
 */
#include "common/progress_report.h"

#include <array>
#include <map>

#include "common/text.h"

namespace morvel {
namespace {

// event_name and FieldReader::event both read this table, so a new event needs an entry here and a
// larger size.
constexpr std::array<std::pair<ProgressEvent, const char*>, 6> kEvents{{
    {ProgressEvent::Start, "start"},
    {ProgressEvent::Playing, "play"},
    {ProgressEvent::Paused, "pause"},
    {ProgressEvent::Stopped, "stop"},
    {ProgressEvent::Ended, "end"},
    {ProgressEvent::Cleared, "clear"},
}};

const char* event_name(ProgressEvent e) {
  for (const auto& [event, name] : kEvents) {
    if (event == e) return name;
  }
  return "play";
}

// "a=1&b=2" -> {a:1, b:2}; nullopt when a field has no "=" or comes twice.
std::optional<std::map<std::string, std::string>> fields_of(std::string_view line) {
  std::map<std::string, std::string> fields;
  // An empty line splits into one empty field with no "=", so it is refused.
  for (const std::string& part : split(trim(line), "&")) {
    const std::size_t eq = part.find('=');
    if (eq == std::string::npos) return std::nullopt;
    // emplace leaves an existing key alone and returns false, which is how a repeated field is
    // caught.
    if (!fields.emplace(part.substr(0, eq), part.substr(eq + 1)).second) return std::nullopt;
  }
  return fields;
}

// Reads the named fields of such a line; one missing or out of shape spoils
// the whole line (ok() turns false).
class FieldReader {
public:
  explicit FieldReader(std::string_view line) : fields_(fields_of(line)) {}
  bool ok() const { return fields_.has_value(); }

  // A plain non-negative number of at most 15 digits, no more than `most`.
  std::int64_t number(const char* name, std::int64_t most = 999'999'999'999'999) {
    const std::string* t = text(name);
    if (!t) return 0;
    // The 15-digit cap keeps stoll from overflowing; a sign, a blank or a fraction fails the digit
    // test, so negative values are refused.
    if (t->empty() || t->size() > 15 || t->find_first_not_of("0123456789") != std::string::npos ||
        std::stoll(*t) > most) {
      return spoil();
    }
    return std::stoll(*t);
  }
  // Capped at one billion, which always fits an int.
  int seconds(const char* name) { return static_cast<int>(number(name, 1'000'000'000)); }
  ProgressEvent event(const char* name) {
    const std::string* t = text(name);
    for (const auto& [event, event_name] : kEvents) {
      // A missing field leaves t null, so nothing matches and the line is spoiled below.
      if (t && *t == event_name) return event;
    }
    spoil();
    // This value is never used, because spoil() has already made ok() false.
    return ProgressEvent::Playing;
  }

private:
  const std::string* text(const char* name) {
    if (!fields_) return nullptr;
    const auto it = fields_->find(name);
    if (it != fields_->end()) return &it->second;
    spoil();
    return nullptr;
  }
  // It returns 0 so that number() can return it directly.
  int spoil() {
    fields_.reset();
    return 0;
  }

  std::optional<std::map<std::string, std::string>> fields_;
};

}  // namespace

bool completes(const ProgressReport& r) {
  if (r.event == ProgressEvent::Ended) return true;
  // Done in 64 bits so large values cannot overflow: with a duration of 3000, a stop at 2700 gives
  // 27000 >= 27000 and completes, while 2699 does not.
  return r.event == ProgressEvent::Stopped && r.duration > 0 &&
         static_cast<std::int64_t>(r.position) * 10 >= static_cast<std::int64_t>(r.duration) * 9;
}

std::string report_line(const ProgressReport& r) {
  return "episode=" + std::to_string(r.episode) + "&position=" + std::to_string(r.position) +
         "&duration=" + std::to_string(r.duration) + "&event=" + event_name(r.event) +
         "&age=" + std::to_string(r.age_ms < 0 ? 0 : r.age_ms);
}

std::optional<ProgressReport> parse_report_line(std::string_view line) {
  FieldReader f(line);
  // Extra fields with other names are ignored; only the five read here must be present and valid.
  const ProgressReport report{f.seconds("episode"), f.seconds("position"), f.seconds("duration"),
                              f.event("event"), f.number("age")};
  if (!f.ok()) return std::nullopt;
  return report;
}

std::string place_line(const ProgressPlace& p) {
  return "position=" + std::to_string(p.position) + "&duration=" + std::to_string(p.duration) +
         "&watched=" + (p.watched ? "1" : "0") + "&age=" + std::to_string(p.age_ms < 0 ? 0 : p.age_ms);
}

std::optional<ProgressPlace> parse_place_line(std::string_view line) {
  FieldReader f(line);
  const ProgressPlace place{f.seconds("position"), f.seconds("duration"),
                            f.number("watched", 1) == 1, f.number("age")};
  if (!f.ok()) return std::nullopt;
  return place;
}

}  // namespace morvel
