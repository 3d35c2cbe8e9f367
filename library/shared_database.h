#pragma once
#include <functional>
#include <string>

typedef struct sqlite3 sqlite3;

namespace morvel {

// A connection to an SQLite file (created when missing) that waits up to 5 s
// for another connection's lock; null when the file cannot be opened.
sqlite3* open_database(const std::string& file);

// Puts the file in WAL mode (readers never wait for the writer) and runs
// `prepare` (its schema, its upgrades). Two processes opening a new file at
// the same moment can make either fail busy without the busy handler
// waiting, so both are tried again for a few seconds. False when the file
// cannot be used.
bool prepare_shared_database(sqlite3* db, const std::function<bool()>& prepare);

}  // namespace morvel
