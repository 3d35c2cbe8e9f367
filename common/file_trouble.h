#pragma once
#include <functional>
#include <string>

namespace morvel {

// A list or configuration file that exists but cannot be read or written is
// never replaced; the user is told so, once per file and kind of trouble in a
// run, in the program's words: which file and why.
// Damaged: a settings file whose content is no settings (binary garbage),
// set aside as "<name>.bad" and replaced by the defaults.
enum class FileTrouble { Unreadable, Unwritable, Damaged };

// The text the user reads, from the failing call's errno.
std::string file_trouble_message(const std::string& path, FileTrouble trouble, int error_number);

// Tells the user of a file's trouble (errno of the failing call); a file and
// trouble already told is not told again.
void report_file_trouble(const std::string& path, FileTrouble trouble, int error_number);

// How the user is told (the window's message box). Troubles reported before
// there is one are told as soon as it is set. An empty handler stops telling.
void on_file_trouble(std::function<void(const std::string& message)> tell);

// Forgets what was told and the handler (for tests).
void reset_file_troubles();

}  // namespace morvel
