#include "common/progress_report.h"

#include <array>
#include <map>

#include "common/text.h"

namespace morvel {
namespace {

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
  for (const std::string& part : split(trim(line), "&")) {
    const std::size_t eq = part.find('=');
    if (eq == std::string::npos) return std::nullopt;
    if (!fields.emplace(part.substr(0, eq), part.substr(eq + 1)).second) return std::nullopt;
  }
  return fields;
}

// A plain non-negative number of at most 15 digits.
std::optional<std::int64_t> count(const std::map<std::string, std::string>& fields,
                                  const char* name) {
  const auto it = fields.find(name);
  if (it == fields.end() || it->second.empty() || it->second.size() > 15 ||
      it->second.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(it->second);
}

std::optional<int> seconds(const std::map<std::string, std::string>& fields, const char* name) {
  const auto n = count(fields, name);
  if (!n || *n > 1000000000) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

bool completes(const ProgressReport& r) {
  if (r.event == ProgressEvent::Ended) return true;
  return r.event == ProgressEvent::Stopped && r.duration > 0 &&
         static_cast<std::int64_t>(r.position) * 10 >= static_cast<std::int64_t>(r.duration) * 9;
}

std::string report_line(const ProgressReport& r) {
  return "episode=" + std::to_string(r.episode) + "&position=" + std::to_string(r.position) +
         "&duration=" + std::to_string(r.duration) + "&event=" + event_name(r.event) +
         "&age=" + std::to_string(r.age_ms < 0 ? 0 : r.age_ms);
}

std::optional<ProgressReport> parse_report_line(std::string_view line) {
  const auto fields = fields_of(line);
  if (!fields) return std::nullopt;
  const auto episode = seconds(*fields, "episode");
  const auto position = seconds(*fields, "position");
  const auto duration = seconds(*fields, "duration");
  const auto age = count(*fields, "age");
  const auto event = fields->find("event");
  if (!episode || !position || !duration || !age || event == fields->end()) return std::nullopt;
  for (const auto& [e, name] : kEvents) {
    if (event->second == name) return ProgressReport{*episode, *position, *duration, e, *age};
  }
  return std::nullopt;
}

std::string place_line(const ProgressPlace& p) {
  return "position=" + std::to_string(p.position) + "&duration=" + std::to_string(p.duration) +
         "&watched=" + (p.watched ? "1" : "0") + "&age=" + std::to_string(p.age_ms < 0 ? 0 : p.age_ms);
}

std::optional<ProgressPlace> parse_place_line(std::string_view line) {
  const auto fields = fields_of(line);
  if (!fields) return std::nullopt;
  const auto position = seconds(*fields, "position");
  const auto duration = seconds(*fields, "duration");
  const auto watched = count(*fields, "watched");
  const auto age = count(*fields, "age");
  if (!position || !duration || !watched || *watched > 1 || !age) return std::nullopt;
  return ProgressPlace{*position, *duration, *watched == 1, *age};
}

}  // namespace morvel
