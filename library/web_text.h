#pragma once
#include <map>
#include <string>
#include <string_view>

#include "common/text.h"

namespace morvel {

// Text made safe inside a <script>: a JavaScript string literal, with its
// quotes (html_escape, for HTML text and attributes, is in common/text.h).
std::string js_string(std::string_view text);

// A title or episode name as it goes into a "rodorad://" or "dadavu://" link
// and the lookup reply: ASCII characters escaped as js_escape does, "-" too
// (it separates the lookup link's fields), characters beyond ASCII as they
// are. js_unescape gives the name back either way; "%uXXXX" escapes are
// avoided because the program passes the title on in the episode list's
// query, and HTTP servers (libsoup among them) refuse such a query with 400.
std::string link_title(std::string_view title);

// "%XX" and "+" of a form or query value decoded; malformed escapes kept.
std::string form_decode(std::string_view text);
// The fields of a query ("a=1&b=2"), decoded; the first of a repeated key wins.
std::map<std::string, std::string> query_fields(std::string_view query);
// The value of a key of query_fields, "" when it is absent.
std::string field_or(const std::map<std::string, std::string>& fields, const std::string& key);

}  // namespace morvel
