/*
 * Checks the conversions between desktop file addresses and local paths, the escaping of single
 * names, the reading of command-line arguments into items, and the test for an installed copy.
 * Table cases pair an input with the expected output. Round-trip checks run each result back
 * through the reverse function. Only local file addresses with well-formed escapes become paths;
 * everything else in the tables comes back as the same text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "parts/app/command_line.h"
#include "common/app_folder.h"
#include "common/paths.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;

// A rejected address comes back unchanged, so a failure shows up as the input passing through.
// Rejected addresses include a foreign host, a broken or forbidden escape, or no path at all. The
// "FILE:" row shows the scheme is matched without regard to case. "100%25" becoming "100%" shows
// escapes are decoded only once.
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
  // Streaming c.text names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(path_of_file_uri(c.text), c.want) << c.text;
}

// Blanks, non-ASCII bytes, "%", "#" and "?" are escaped so the address parses back. Text that is
// not an absolute path, such as a web address or the empty string, is returned as given.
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
    // The round trip covers the pass-through rows too, so path_of_file_uri must also leave text
    // that is not a file address untouched.
    EXPECT_EQ(path_of_file_uri(file_uri_of_path(c.path)), c.path);
  }
}

// A name as one segment of an address, and back.
TEST(EscapedName, NamesBecomeOneSegmentAndReadBackAsThemselves) {
  // Unlike file_uri_of_path, escaped_name also escapes "/", so the result stays one segment.
  struct Case { const char* name; const char* want; };
  const Case cases[] = {
      {"Show S01E02.en.srt", "Show%20S01E02.en.srt"},
      {"第1集.srt", "%E7%AC%AC1%E9%9B%86.srt"},
      {"a/b?#%.srt", "a%2Fb%3F%23%25.srt"},
      {"line\nbreak.srt", "line%0Abreak.srt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escaped_name(c.name), c.want) << c.name;
    // A name holding "/" cannot read back, because unescaped_name rejects an escaped slash. The
    // round trip is therefore checked only for names without one.
    if (std::string(c.name).find('/') == std::string::npos) {
      EXPECT_EQ(unescaped_name(c.want), std::optional<std::string>(c.name));
    }
  }
  // Each broken form gives nullopt rather than a partial name: a truncated escape, non-hex digits,
  // an escaped NUL, or an escaped slash in lowercase hex.
  for (const char* broken : {"a%2", "a%zz", "%00x", "a%2fb"}) {
    EXPECT_EQ(unescaped_name(broken), std::nullopt) << broken;
  }
}

// "/w" is the working folder. The file address is decoded into a path, while the web address is
// kept as it is.
TEST(CommandText, FileAddressesFromTheDesktopArePathsBeforeTheyAreHandedOver) {
  EXPECT_EQ(read_command_line({"file:///home/u/My%20Videos/a.mkv"}, "/w").items,
            std::vector<std::string>{"/home/u/My Videos/a.mkv"});
  EXPECT_EQ(read_command_line({"http://media.test/x.mp4"}, "/w").items,
            std::vector<std::string>{"http://media.test/x.mp4"});
}

// Several files opened at once are several items; each argument is one item
// (a shell that split a path at its blank was quoted wrongly: the two halves
// are two items now, as every other program takes them).
TEST(CommandText, SeveralItemsAtOnceAreSeparateItems) {
  EXPECT_EQ(read_command_line({"file:///v/a%20b.mp4", "/v/c.mkv", "http://m.test/d"}, "/w").items,
            (std::vector<std::string>{"/v/a b.mp4", "/v/c.mkv", "http://m.test/d"}));
  // "Videos/a.mkv" is relative, so it is joined to "/w"; the absolute first half stays as given.
  EXPECT_EQ(read_command_line({"/home/u/My", "Videos/a.mkv"}, "/w").items,
            (std::vector<std::string>{"/home/u/My", "/w/Videos/a.mkv"}));
}

// installed_in_prefix takes the program's folder. It gives false for a bare bin folder, and true
// once a desktop entry file exists under share/applications in the same prefix.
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
