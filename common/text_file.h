#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {

// Reads a whole text file as UTF-8 (decode_text). nullopt when the file
// cannot be read.
std::optional<std::string> read_text_file(const std::string& path);

// A file's bytes as they are; nullopt when the file cannot be read.
std::optional<std::string> read_file_bytes(const std::string& path);
// A text file's lines as stored (undecoded), less the byte order marks the
// file and each line start with: files joined end to end carry their marks
// into the middle, and none is part of a record (a line of marks alone is
// kept). nullopt when the file cannot be read.
std::optional<std::vector<std::string>> read_stored_lines(const std::string& path);
// The same lines from the file's start, each given to take() as it is read,
// until take() returns false, the file ends or max_bytes have been read (a
// line cut by that bound is not given): what is shown of a huge file costs no
// more than what is shown. False when the file cannot be read (errno says why).
bool read_stored_lines_while(const std::string& path,
                             const std::function<bool(std::string&& line)>& take,
                             std::size_t max_bytes = static_cast<std::size_t>(-1));

// Bytes from a file or a server as UTF-8, line by line (the byte order
// marks a line starts with dropped, as read_stored_lines does): a line
// that is UTF-8 stays as it is; any other line is taken as GB18030, the code
// page of older installs and of names made on Windows, and converted; a line
// that is neither is kept as it is. One foreign line never changes the others.
std::string decode_text(std::string bytes);
// The same for one line.
std::string decode_line(std::string_view line);

// Replaces a file atomically: the text goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old one. On any failure the
// old file is left as it was and false is returned, with errno telling why.
// A file that is read-only (no write permission for this process, or no write
// bit at all, which root would pass) is left as it is: false, EACCES.
bool write_text_file(const std::string& path, std::string_view text);

// The same for a file only its owner may read (a secret): mode 0600 whatever
// the mode of the file replaced; the temporary file is 0600 from the start.
bool write_private_file(const std::string& path, std::string_view text);

// Removes the temporary files that write_text_file left when the program was
// killed during a write: "<name>.XXXXXX" beside each of the named files in
// the folder, and only regular files of this user that no live writer holds
// (a writer keeps its temporary file locked) and that are older than a few
// seconds. Returns how many went.
int remove_stale_temp_files(const std::string& folder, const std::vector<std::string>& names);

// The lines of a text, split at CR LF, CR or LF. A final line end does not
// start another line; an empty text has no lines.
std::vector<std::string> text_lines(std::string_view text);

}  // namespace morvel
