#pragma once
#include <string>
#include <string_view>

namespace morvel {

// The link text a page wrote, from the address WebKit reports for it.
//
// WebKit parses every link it is handed. A text it cannot parse (a blank or a
// "<" before the first "/", for instance) is reported as written. A parsed one
// comes back lower-casing the scheme, with non-ASCII characters as %XX escapes
// of their UTF-8 bytes, and (after the host) with blanks and " < > ` { } as
// %XX escapes. This undoes the escapes: a page's raw "第4集" or "a b" reads
// as written again. Beyond repair: the scheme's case, a ":" that ended the host
// with no port after it, tabs and line ends inside the link.
std::string webkit_link_text(std::string_view address);

}  // namespace morvel
