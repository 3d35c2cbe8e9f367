/*
 * classify_open_failure picks a reason from the facts, preferring certain ones. HTTP 404 or 410
 * means NotFound, and a 503 naming the library folder means FolderAway. Other server errors,
 * refusals and silence all mean Unreachable.
 */
#include "media/open_failure.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(OpenFailure, TheMostCertainFactNamesTheReason) {
  struct Case { const char* what; OpenFailureFacts facts; OpenFailure want; };
  const Case cases[] = {
      {"no file at the path", {false, false, false, 0, ""}, OpenFailure::Missing},
      {"an empty file", {false, true, true, 0, ""}, OpenFailure::Empty},
      {"a file the engine does not know", {false, true, true, 25, ""}, OpenFailure::NotMedia},
      {"a file the engine could not load", {false, false, true, 25, ""}, OpenFailure::NotMedia},
      {"an address serving no media", {true, true, false, 0, ""}, OpenFailure::NotMedia},
      {"404", {true, false, false, 0, "http: HTTP error 404 Not Found\n"}, OpenFailure::NotFound},
      {"gone", {true, false, false, 0, "http: HTTP error 410 Gone\n"}, OpenFailure::NotFound},
      {"refused", {true, false, false, 0, "tcp: Connection refused\n"}, OpenFailure::Unreachable},
      {"the library's folder away",
       {true, false, false, 0, "http: HTTP error 503 Library Folder Offline\n"},
       OpenFailure::FolderAway},
      {"another server busy", {true, false, false, 0, "http: HTTP error 503 Service Unavailable\n"},
       OpenFailure::Unreachable},
      {"a server error", {true, false, false, 0, "HTTP error 500 at byte 404\n"},
       OpenFailure::Unreachable},
      {"silence", {true, false, false, 0, ""}, OpenFailure::Unreachable},
  };
  for (const Case& c : cases) EXPECT_EQ(classify_open_failure(c.facts), c.want) << c.what;
}

}  // namespace
}  // namespace morvel
