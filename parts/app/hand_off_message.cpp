/*
 * Writes and reads the text a second start sends to the running copy. hand_off_text puts the
 * header line first, then the id and token lines when they are plain, then one line per item.
 * read_hand_off_text looks for that header on the first line; without it, it falls back to the
 * older forms: the whole text as one item, or one item per line through dropped_items.
 */
#include "parts/app/hand_off_message.h"

#include "parts/app/hand_off.h"
#include "common/paths.h"
#include "common/text.h"

namespace morvel {

namespace {

constexpr std::string_view kHeader = "#morvel-hand-off 2";
constexpr std::string_view kStartupId = "#startup-id ";
constexpr std::string_view kActivationToken = "#activation-token ";

// True only for a non-empty text with no blank, control byte or DEL, so a token can neither split
// nor end its line.
bool plain_token(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return !text.empty();
}

std::string item_line(const std::string& item) {
  if (is_absolute_path(item)) return file_uri_of_path(item);
  std::string line = replace_all(replace_all(item, "\r", "%0D"), "\n", "%0A");
  // A relative path (the start folder was unknown) must not read as a field.
  if (!line.empty() && (line.front() == '#' || static_cast<unsigned char>(line.front()) <= ' ')) {
    // Example: "#a.mp4" is sent as "./#a.mp4", so the reader keeps it as an item instead of
    // skipping it as a "#" line.
    line = "./" + line;
  }
  return line;
}

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

std::string hand_off_text(const HandOffMessage& message) {
  std::string text(kHeader);
  text += '\n';
  if (plain_token(message.startup_id)) text += std::string(kStartupId) + message.startup_id + '\n';
  if (plain_token(message.activation_token)) {
    text += std::string(kActivationToken) + message.activation_token + '\n';
  }
  for (const std::string& item : message.items) {
    // Empty items are left out, so every item line holds text.
    if (!item.empty()) text += item_line(item) + '\n';
  }
  return text;
}

HandOffMessage read_hand_off_text(const std::string& text) {
  HandOffMessage message;
  const std::string_view first = std::string_view(text).substr(0, text.find('\n'));
  // Any first line other than the header means an older sender.
  if (trim(first) != kHeader) {
    if (contains(text, "\n")) {
      for (const std::string& line : dropped_items(text)) {
        std::string path = path_of_file_uri(line);
        if (!path.empty()) message.items.push_back(std::move(path));
      }
    } else if (!text.empty()) {
      message.items.push_back(text);
    }
    return message;
  }
  // The header itself and any unknown "#" line fall to no branch and are skipped; items keep the
  // order they were sent in.
  for (const std::string& line : split(text, "\n")) {
    const std::string_view view = trim(line);
    if (starts_with(view, kStartupId)) {
      message.startup_id = std::string(trim(view.substr(kStartupId.size())));
    } else if (starts_with(view, kActivationToken)) {
      message.activation_token = std::string(trim(view.substr(kActivationToken.size())));
    } else if (!view.empty() && view.front() != '#') {
      message.items.push_back(path_of_file_uri(view));
    }
  }
  return message;
}

}  // namespace morvel
