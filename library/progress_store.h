#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/progress_rule.h"

typedef struct sqlite3 sqlite3;

namespace morvel {

// The file of the progress kept beside an index ("library.db" ->
// "library.progress.db"): a file of its own, so an index deleted and made
// again keeps everyone's places (episode ids come out the same).
std::string progress_file_for(const std::string& index_file);

// Each person's place in each episode, in an SQLite file (WAL: the servers of
// one application folder may share it). One object per thread.
class ProgressStore {
public:
  static std::unique_ptr<ProgressStore> open(const std::string& file);
  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Applies a person's reports in the order given, each dated `now_ms` minus
  // its age, by the rule of progress_rule.h, in one transaction. How many
  // changed something; -1 when the file could not be written.
  int apply(const std::string& person, const std::vector<ProgressReport>& reports,
            std::int64_t now_ms);

  std::optional<ProgressEntry> entry(const std::string& person, int episode);
  // The person's episodes, the most recently reported first.
  std::vector<std::pair<int, ProgressEntry>> newest(const std::string& person, int limit);
  // Grows with every change of anyone's progress: pages ask for it to see
  // whether to show themselves again.
  std::int64_t version();

private:
  explicit ProgressStore(sqlite3* db) : db_(db) {}
  bool exec(const char* sql);
  sqlite3* db_;
};

}  // namespace morvel
