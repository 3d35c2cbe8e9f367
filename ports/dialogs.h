#pragma once
#include <string>

namespace morvel {

// Message boxes and pickers, all owned by the main window.
class Dialogs {
public:
  virtual ~Dialogs() = default;
  virtual void message(const std::string& text, const std::string& title) = 0;
  virtual bool ask_yes_no(const std::string& text, const std::string& title) = 0;
  // filter: "description|pattern;pattern|description|pattern". "" when cancelled.
  virtual std::string pick_open_file(const std::string& title, const std::string& filter) = 0;
  // "" when cancelled; the path comes without a trailing separator.
  virtual std::string pick_folder(const std::string& initial, const std::string& title) = 0;
};

}  // namespace morvel
