#pragma once
#include <string>

#include "window/window_parts.h"

namespace morvel {

// The list the side panel shows: the local play list while its label offers
// to clear a 列表, else the network task list.
const char* shown_list(const WindowModel& ui);

// open://N: plays line N of the list shown. A number that names no record
// (no number, 0, beyond the list, a line without fields) does nothing.
void open_entry(WindowParts& parts, const std::string& url);

// delk://N: deletes line N of the list shown. A link that names no line does
// nothing.
void delete_entry(WindowParts& parts, const std::string& url);

}  // namespace morvel
