#pragma once
#include <string>
#include <vector>

namespace morvel {

// What a second start hands to the running copy.
struct HandOffMessage {
  std::vector<std::string> items;   // absolute paths or addresses, first plays
  std::string startup_id;           // its DESKTOP_STARTUP_ID (X11), "" without
  std::string activation_token;     // its XDG_ACTIVATION_TOKEN (Wayland), "" without
};

// The text sent over the channel: a list of addresses, one per line, as an
// older running copy reads a drop of several files (it skips lines beginning
// with "#" and turns file:// addresses into paths):
//
//   #morvel-hand-off 2
//   #startup-id <id>            (when there is one)
//   #activation-token <token>   (when there is one)
//   file:///home/u/a%20b.mp4    (a local path as its file:// address, so a
//   http://media.test/v.mp4      line break or "|" in a name stays inside it)
//
// An address holding a line break has it written as %0D / %0A; an id or
// token holding a control character or blank is left out.
std::string hand_off_text(const HandOffMessage& message);

// Reads a hand-off text: the form above, or the text of an older second
// start: one item (the whole text; a desktop passes one item, perhaps in
// double quotes), or one item per line when it holds line breaks (each line
// a path or a file:// address; blank lines and lines beginning with "#" left
// out). An empty text has no items (the window only comes forward).
HandOffMessage read_hand_off_text(const std::string& text);

}  // namespace morvel
