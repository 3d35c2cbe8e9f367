#pragma once
#include <optional>
#include <string>
#include <vector>

#include "library/site_router.h"

namespace morvel {

// The file that keeps the tokens of the server over an index: beside it,
// named as it ("library.db" -> "library.tokens").
std::string tokens_file_for(const std::string& index_file);

// A person's name as given on the command line: 1..64 bytes without blanks,
// control characters or "/" (it goes into a line of the token file and a
// line of output).
bool valid_person_name(const std::string& name);

// The tokens to serve: the household's (when `household` is true) and one
// for each person, each made once and kept in `file` (mode 0600, replaced
// atomically), so the printed addresses last across restarts. `renew` makes
// new ones for all of them (the old addresses stop working). Tokens of
// persons not asked for stay in the file untouched. nullopt, with `error`
// set, when the file cannot be read or written: a server whose address would
// change at every start is no use, so it does not start.
std::optional<std::vector<ServerToken>> kept_tokens(const std::string& file, bool household,
                                                    const std::vector<std::string>& persons,
                                                    bool renew, std::string* error);

// The lines of a token file: "TOKEN" for the household, "TOKEN NAME" for a
// person; lines that are neither are skipped.
std::vector<ServerToken> parse_tokens(const std::string& text);

}  // namespace morvel
