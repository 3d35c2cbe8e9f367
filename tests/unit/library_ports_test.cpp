#include "common/library_ports.h"

#include <gtest/gtest.h>

#include "tests/fakes/temp_folder.h"

namespace morvel::testing {
namespace {

// The first port the library took stays the one it goes back to; ports taken
// when it was busy are added once each, and the list stays short.
TEST(LibraryPorts, TheFirstPortStaysFirstAndPortsTakenSinceAreKeptOnce) {
  TempFolder app;
  EXPECT_TRUE(library_ports(app.path()).empty());
  for (int port : {8660, 41234, 8660, 41234, 50000}) {
    EXPECT_TRUE(remember_library_port(app.path(), port));
  }
  EXPECT_EQ(library_ports(app.path()), (std::vector<int>{8660, 41234, 50000}));
  for (int port = 50001; port < 50020; ++port) remember_library_port(app.path(), port);
  const std::vector<int> kept = library_ports(app.path());
  ASSERT_EQ(kept.size(), kLibraryPortsKept);
  EXPECT_EQ(kept.front(), 8660);
  EXPECT_EQ(kept.back(), 50019);
  // A file of the first format (one line: the last port) and one with rubbish.
  app.write("library.port", "41234\n");
  EXPECT_EQ(library_ports(app.path()), (std::vector<int>{41234}));
  app.write("library.port", "x\r\n0\r\n70000\r\n 8660 \r\n");
  EXPECT_EQ(library_ports(app.path()), (std::vector<int>{8660}));
}

TEST(LibraryPorts, OnlyMediaOfTheLibrarysOwnPortsMoveToItsPortNow) {
  const std::string now = "http://127.0.0.1:41234/";
  const std::vector<int> own{8660, 39000};
  struct Case { const char* address; const char* moved; };
  const Case cases[] = {
      {"http://127.0.0.1:8660/qvod/123/456.mp4", "http://127.0.0.1:41234/qvod/123/456.mp4"},
      {"http://127.0.0.1:39000/qvod/123/456", "http://127.0.0.1:41234/qvod/123/456"},
      {"http://localhost:8660/qvod/123/456.mkv", "http://127.0.0.1:41234/qvod/123/456.mkv"},
      {"http://127.0.0.1:8661/qvod/123/456.mp4", nullptr},       // never the library's
      {"http://127.0.0.1:41234/qvod/123/456.mp4", nullptr},      // at its port already
      {"http://192.168.1.2:8660/qvod/123/456.mp4", nullptr},     // another machine
      {"http://127.0.0.1:8660/0123456789abcdef/qvod/1/2.mp4", nullptr},  // a token
      {"http://127.0.0.1:8660/qvod/123/456.subs", "http://127.0.0.1:41234/qvod/123/456.subs"},
      {"http://127.0.0.1:8660/index.htm", nullptr},
      {"https://127.0.0.1:8660/qvod/1/2.mp4", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(own_library_address(c.address, now, own), c.moved ? c.moved : c.address)
        << c.address;
  }
  // A library that serves with a token or elsewhere is not the window's.
  EXPECT_EQ(own_library_address(cases[0].address, "http://127.0.0.1:41234/abc/", own),
            cases[0].address);
  EXPECT_EQ(own_library_address(cases[0].address, "http://media.test/", own), cases[0].address);
}

}  // namespace
}  // namespace morvel::testing
