/*
 * Checks the fixture server over real HTTP: a scripted path returns its body with status 200, an
 * unscripted path gets 404, and both requests are recorded in order.
 */
#include "tests/integration/support/fixture_server.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

namespace morvel::testing {
namespace {

// Sends a blocking GET with a fresh session, writes the status through status, and returns the
// body, or an empty string when no body came back.
std::string fetch(const std::string& url, int* status) {
  SoupSession* session = soup_session_new();
  SoupMessage* msg = soup_message_new("GET", url.c_str());
  GBytes* body = soup_session_send_and_read(session, msg, nullptr, nullptr);
  *status = static_cast<int>(soup_message_get_status(msg));
  std::string out;
  if (body) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
    out.assign(data, size);
    g_bytes_unref(body);
  }
  g_object_unref(msg);
  g_object_unref(session);
  return out;
}

TEST(FixtureServer, AnswersScriptedPathsAndRecordsRawRequests) {
  FixtureServer server;
  server.reply("h.asp?id=12&v=0&v1=3", "第3集$qvod://x$qvod");
  int status = 0;
  EXPECT_EQ(fetch(server.base_url() + "h.asp?id=12&v=0&v1=3", &status), "第3集$qvod://x$qvod");
  EXPECT_EQ(status, 200);
  fetch(server.base_url() + "lib/none.txt", &status);
  EXPECT_EQ(status, 404);
  // The unanswered path is recorded as well, with its query string kept.
  EXPECT_EQ(server.requests(),
            (std::vector<std::string>{"h.asp?id=12&v=0&v1=3", "lib/none.txt"}));
}

}  // namespace
}  // namespace morvel::testing
