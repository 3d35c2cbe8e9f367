#pragma once
#include <optional>
#include <string>
#include <vector>

#include "parts/lists/list_page.h"

namespace morvel {

// The two history files: "date.dat" (network tasks: id|title|name|address|
// source|episode|position) and "date_f.dat" (local items: name|path|position),
// newest first, addressed by 1-based line number. Each operation reads the
// whole file and replaces it whole; a file that cannot be read is never
// replaced. Lines are handled as the bytes stored: a line no operation changes
// is written back as it was read (lines of older installs in GB18030 among
// UTF-8 ones stay as they are); they are decoded only to be shown. Local
// records follow the rule of parts/lists/local_record.h.
class ListFiles {
public:
  ListFiles(std::string app_folder, ListPages& pages);

  // Adds or moves a record to the top (keeping at most 100 older lines) and
  // re-renders the list's page. A task's text field holding "|" or a line
  // end is not stored (false): it would split the record; nor is a record
  // with a field above 8 KiB (no path or address is that long).
  bool net_add(int id, const std::string& title, const std::string& name,
               const std::string& address, int source, int episode, int position);
  bool local_add(const std::string& name, const std::string& path, int position);

  // Sets the stored position of the matching records; blank lines go, nothing
  // is re-rendered. Like an add, it keeps the list to the records its page
  // shows (kListRecordsKept), so its cost never grows with the file.
  bool net_pos(int id, int position);
  bool local_pos(const std::string& path, int position);

  // Removes line N of "date.dat" or "date_f.dat" and re-renders its page
  // (the list kept to the records its page shows, as at an add).
  bool list_del(const std::string& list, int line);
  // Leaves the list with one empty line and re-renders its page.
  bool list_clear(const std::string& list);
  // Creates a missing list file holding one empty line.
  bool ensure_list(const std::string& list);

  // Line N (1-based) of a list as stored, "" beyond its end or when it
  // cannot be read.
  std::string list_line(const std::string& list, int line) const;
  // The lines of a list as stored, as many as its page shows; nullopt when it
  // cannot be read.
  std::optional<std::vector<std::string>> list_lines(const std::string& list) const;

  std::string path_of(const std::string& list) const;

private:
  bool add_record(const std::string& list, const std::string& record,
                  bool (*same_key)(const std::string& line, const std::string& key),
                  const std::string& key);
  // The line with its new position when it is the record of `key`.
  using Moved = std::optional<std::string> (*)(const std::string& line, const std::string& key,
                                               int position);
  bool set_position(const std::string& list, Moved moved, const std::string& key, int position);

  std::string folder_;
  ListPages& pages_;
};

}  // namespace morvel
