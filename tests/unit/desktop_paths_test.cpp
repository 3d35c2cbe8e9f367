#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "common/app_folder.h"
#include "common/paths.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;

TEST(PathOfFileUri, DesktopAddressesBecomeLocalPathsAndOtherTextStays) {
  struct Case { const char* text; const char* want; };
  const Case cases[] = {
      {"file:///home/u/My%20Videos/a.mkv", "/home/u/My Videos/a.mkv"},
      {"file://localhost/srv/b.mp4", "/srv/b.mp4"},
      {"FILE:///x/%E7%AC%AC1%E9%9B%86.mp4", "/x/第1集.mp4"},
      {"file:///x/100%25.mp4", "/x/100%.mp4"},
      {"/already/a path.mp4", "/already/a path.mp4"},
      {"http://media.test/a%20b.mp4", "http://media.test/a%20b.mp4"},
      {"file://otherhost/share/a.mp4", "file://otherhost/share/a.mp4"},  // not on this machine
      {"file:///x/bad%2", "file:///x/bad%2"},                            // broken escape
      {"file:///x/a%00b", "file:///x/a%00b"},                            // no NUL in a path
      {"file:///x/a%2Fb", "file:///x/a%2Fb"},                            // no "/" inside a name
      {"file://", "file://"},
  };
  for (const Case& c : cases) EXPECT_EQ(path_of_file_uri(c.text), c.want) << c.text;
}

TEST(FileUriOfPath, LocalPathsBecomeAddressesThatReadBackAsThemselves) {
  struct Case { const char* path; const char* want; };
  const Case cases[] = {
      {"/home/u/My Videos/第1集.mp4", "file:///home/u/My%20Videos/%E7%AC%AC1%E9%9B%86.mp4"},
      {"/x/100%#?.mkv", "file:///x/100%25%23%3F.mkv"},
      {"http://media.test/a.mp4", "http://media.test/a.mp4"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_uri_of_path(c.path), c.want) << c.path;
    EXPECT_EQ(path_of_file_uri(file_uri_of_path(c.path)), c.path);
  }
}

TEST(CommandText, FileAddressesFromTheDesktopArePathsBeforeTheyAreHandedOver) {
  const char* argv[] = {"morvel", "file:///home/u/My%20Videos/a.mkv"};
  EXPECT_EQ(command_text(2, argv), "\"/home/u/My Videos/a.mkv\"");
  const char* plain[] = {"morvel", "http://media.test/x.mp4"};
  EXPECT_EQ(command_text(2, plain), "http://media.test/x.mp4");
}

TEST(CommandText, SeveralItemsAtOnceGoOnePerLineAndOtherArgumentsAreJoined) {
  const char* files[] = {"morvel", "file:///v/a%20b.mp4", "/v/c.mkv", "http://m.test/d"};
  EXPECT_EQ(command_text(4, files), "/v/a b.mp4\n/v/c.mkv\nhttp://m.test/d");
  const char* split[] = {"morvel", "/home/u/My", "Videos/a.mkv"};   // a path split at its blank
  EXPECT_EQ(command_text(3, split), "/home/u/My Videos/a.mkv");
}

TEST(InstalledInPrefix, AProgramBesideItsDesktopEntryIsNoPortableCopy) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix.file("bin"));
  EXPECT_FALSE(installed_in_prefix(prefix.file("bin")));
  std::filesystem::create_directories(prefix.file("share/applications"));
  prefix.write("share/applications/morvel.desktop", "[Desktop Entry]\n");
  EXPECT_TRUE(installed_in_prefix(prefix.file("bin")));
}

}  // namespace
}  // namespace morvel
