#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ports/web_pane.h"

namespace morvel {

inline constexpr const char* kNetList = "date.dat";     // network tasks
inline constexpr const char* kLocalList = "date_f.dat"; // local play list
inline constexpr const char* kDeleteIconName = "i.gif"; // the rows' delete mark

// The records a list keeps: an add keeps the new one and the 100 after it.
// Its page shows no more, whatever the file holds.
inline constexpr std::size_t kListRecordsKept = 101;

// The page of a list, rendered from the list file's lines: one row per record
// that has something to show (of the first kListRecordsKept records), its
// links carrying the record's line number.
std::string render_list_page(const std::vector<std::string>& lines, bool local);
// The page of a list that cannot be read: one row saying so.
std::string render_unreadable_page(const std::string& list);

// The page file of a list: "c.htm" for the network list, "f.htm" otherwise.
std::string page_name_of(const std::string& list);

// Writes c.htm / f.htm from their list files and reloads the pane showing it.
class ListPages {
public:
  explicit ListPages(std::string app_folder);

  // The panes that show c.htm and f.htm; null until the window has them.
  void set_panes(WebPane* net_pane, WebPane* local_pane);

  // Renders the page of "date.dat" or "date_f.dat", reading only the lines
  // it shows. A list that exists but cannot be read is reported (once) and
  // its page says so instead. False when the list cannot be read or the page
  // cannot be written.
  bool list_page(const std::string& list);

private:
  void ensure_delete_icon() const;

  std::string folder_;
  WebPane* net_pane_ = nullptr;
  WebPane* local_pane_ = nullptr;
};

}  // namespace morvel
