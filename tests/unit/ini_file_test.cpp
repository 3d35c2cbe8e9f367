/*
 * Tests the INI reader and writer on files in a temporary folder. Reads match section and key
 * names in any letter case, trim blanks and quotes, cut values at 254 characters, and give the
 * fallback only when the file, section or key is missing. Writes create whatever is missing and
 * replace values in place. They add a key after its section's last entry, and refuse values or
 * names that would read back as another line, key or section.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using testing::TempFolder;

// Lines end in CR LF as in the files the program reads, and the [User] section follows S_q so both
// sections are looked up.
TEST(IniRead, SemanticsOfLookup) {
  TempFolder dir;
  dir.write("c.ini",
            "[S_q]\r\nts=3\r\nqvodw=\r\n  Spaced  =  value with blanks  \r\nquoted=\"q\"\r\n"
            "[User]\r\nName=00-1A-2B-3C-4D-5E\r\n");
  const std::string f = dir.file("c.ini");
  struct Case { const char* section; const char* key; const char* fallback; std::string want; };
  const Case cases[] = {
      {"S_q", "ts", "0", "3"},
      {"s_q", "TS", "0", "3"},                          // case-insensitive both ways
      {"user", "name", "0", "00-1A-2B-3C-4D-5E"},
      {"S_q", "qvodw", "0", ""},                        // present but empty: empty, not default
      {"S_q", "missing", "0", "0"},                     // missing: the default
      {"Nope", "ts", "0", "0"},                         // missing section: the default
      {"S_q", "missing", "", ""},
      {"S_q", "spaced", "0", "value with blanks"},
      {"S_q", "quoted", "0", "q"},
  };
  // The streamed section and key name the failing case.
  for (const auto& c : cases) {
    EXPECT_EQ(ini_read(f, c.section, c.key, c.fallback), c.want) << c.section << "/" << c.key;
  }
  // A file that does not exist reads like a missing section: the fallback.
  EXPECT_EQ(ini_read(dir.file("absent.ini"), "S_q", "ts", "0"), "0");
}

TEST(IniRead, CutsValuesAt254Characters) {
  TempFolder dir;
  const std::string f = dir.file("c.ini");
  ASSERT_TRUE(ini_write(f, "S_q", "long", std::string(300, 'a')));
  // 300 ASCII letters read back as the first 254.
  EXPECT_EQ(ini_read(f, "S_q", "long", "0"), std::string(254, 'a'));
  std::string chinese;
  for (int i = 0; i < 300; ++i) chinese += "中";
  ASSERT_TRUE(ini_write(f, "S_q", "wide", chinese));
  // The cut counts characters, not bytes: each 中 is three UTF-8 bytes, so 254 characters are 762
  // bytes and no character is split.
  EXPECT_EQ(ini_read(f, "S_q", "wide", "0"), chinese.substr(0, 254 * 3));
}

TEST(IniWrite, CreatesFileSectionAndKeyAndReplacesValuesInPlace) {
  TempFolder dir;
  const std::string f = dir.file("c.ini");
  ASSERT_TRUE(ini_write(f, "User", "Name", "abc"));           // creates the file
  ASSERT_TRUE(ini_write(f, "S_q", "ts", "3"));                // a new section
  ASSERT_TRUE(ini_write(f, "S_q", "quit", "2"));              // a new key in it
  ASSERT_TRUE(ini_write(f, "user", "NAME", "xyz"));           // same key, other case
  // Replacing keeps the spelling already in the file, User and Name, and changes only the value,
  // whatever case the write used.
  EXPECT_EQ(dir.read("c.ini"), "[User]\r\nName=xyz\r\n[S_q]\r\nts=3\r\nquit=2\r\n");
}

TEST(IniWrite, AddsAKeyAfterTheSectionsLastEntryNotAfterItsBlankLines) {
  TempFolder dir;
  dir.write("c.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(ini_write(dir.file("c.ini"), "A", "z", "3"));
  // The new key goes right after x=1, so the blank line still separates [A] from [B].
  EXPECT_EQ(dir.read("c.ini"), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
}

TEST(IniWrite, KeepsLineBreaksOutOfValues) {
  TempFolder dir;
  const std::string f = dir.file("c.ini");
  ASSERT_TRUE(ini_write(f, "S_q", "k", "a\r\n[evil]\r\nx=1"));
  // Had the line breaks been kept, [evil] would read as a section holding x=1.
  EXPECT_EQ(ini_read(f, "evil", "x", "none"), "none");
}

TEST(IniWrite, RefusesNamesThatWouldReadAsAnotherKeyOrSection) {
  TempFolder dir;
  const std::string f = dir.file("c.ini");
  dir.write("c.ini", "[A]\r\nx=1\r\n");
  const struct {
    std::string section, key;
  } refused[] = {{"A", "x=2"}, {"A", " x"}, {"A", "[B]"}, {"A", "\xEF\xBB\xBF" "x"},
                 {"A]", "x"}, {" A", "x"},  {"A\n", "x"}};
  // Each refused pair, once written, would read back as a different key or section from the one
  // named; every write fails and the file stays unchanged.
  for (const auto& r : refused) {
    EXPECT_FALSE(ini_write(f, r.section, r.key, "9")) << r.section << "/" << r.key;
  }
  EXPECT_EQ(dir.read("c.ini"), "[A]\r\nx=1\r\n");
}

}  // namespace
}  // namespace morvel
