/*
 * Tests how the engine's download folder is read from and written to its two config files. Reading
 * looks first at an ini section, then at the first XML line carrying the key, and last at a media
 * fallback folder. EngineFiles writes either file into a temporary folder and reads the ini value
 * back. Each read case is tried with and without a trailing slash on the engine folder. Setting
 * writes the ini and replaces the XML's quoted values in place.
 */
#include "parts/engine/save_path.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/app_folder.h"
#include "common/ini_file.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// The lowercase key in [Other] must be ignored, so only the named section counts. Within it the
// key matches without case: "DefaultSavePath" is written here and "defaultsavepath" is read back.
std::string ini_with(const std::string& value) {
  return "[Other]\r\ndefaultsavepath=/wrong/\r\n[NBQVODTERMINAL]\r\nDefaultSavePath=" + value +
         "\r\n";
}

// Wraps one line in a minimal XML document with CRLF line ends.
std::string xml_with(const std::string& line) {
  return "<?xml version=\"1.0\"?>\r\n<Config>\r\n" + line + "\r\n</Config>\r\n";
}

struct EngineFiles {
  // nullopt leaves that file absent.
  void put(const std::optional<std::string>& ini, const std::optional<std::string>& xml) const {
    if (ini) dir.write("QvodCfg.ini", *ini);
    if (xml) dir.write("QvodPlayer.xml", *xml);
  }
  std::string ini_value() const {
    return ini_read(dir.file("QvodCfg.ini"), "NBQVODTERMINAL", "defaultsavepath", "missing");
  }
  TempFolder dir;
  const std::string engine = dir.path() + "/";
};

// An ini value of "0", an empty value, a missing key, or a drive-letter path falls through to the
// XML. In the XML only the first line holding the key with exactly this case counts;
// "defaultsavepath" in <A> is passed over. That line's value must be quoted and non-empty, or the
// fallback is used even when a later line has a value.
TEST(SavePath, TheIniNamesTheFolderElseTheXmlElseTheFallback) {
  const std::string fallback = media_fallback_folder();
  const std::string xml = xml_with("<Item Defaultsavepath=\"/d/xml/\" Other=\"1\"/>");
  struct Case {
    const char* what;
    std::optional<std::string> ini, xml;
    std::string expected;
  };
  const Case cases[] = {
      {"ini", ini_with("/d/ini/"), xml, "/d/ini/"},
      {"ini 0", ini_with("0"), xml, "/d/xml/"},
      {"ini empty", ini_with(""), xml, "/d/xml/"},
      {"ini without the key", "[NBQVODTERMINAL]\r\n", xml, "/d/xml/"},
      {"no ini", std::nullopt, xml, "/d/xml/"},
      {"ini with a drive path", ini_with("D:\\Media\\"), xml, "/d/xml/"},
      {"xml without the key", std::nullopt, xml_with("<Item/>"), fallback},
      {"no files", std::nullopt, std::nullopt, fallback},
      {"xml value empty", std::nullopt, xml_with("<Item Defaultsavepath=\"\"/>"), fallback},
      {"xml value unquoted", std::nullopt, xml_with("<Item Defaultsavepath=/d/x/>"), fallback},
      {"xml first line with the key",
       std::nullopt, xml_with("<A defaultsavepath=\"/no/\"/>\r\n<B Defaultsavepath=\"/d/1/\"/>"
                              "\r\n<C Defaultsavepath=\"/d/2/\"/>"),
       "/d/1/"},
      {"xml key line without a value first",
       std::nullopt, xml_with("<A Defaultsavepath=/>\r\n<B Defaultsavepath=\"/d/1/\"/>"),
       fallback},
  };
  for (const Case& c : cases) {
    EngineFiles f;
    f.put(c.ini, c.xml);
    EXPECT_EQ(save_path_get(f.engine), c.expected) << c.what;
    EXPECT_EQ(save_path_get(f.dir.path()), c.expected) << c.what << " (no trailing /)";
  }
}

// An empty, "0" or relative engine folder reads neither file, and setting returns false.
TEST(SavePath, WithoutAnAbsoluteEngineFolderThereAreNoEngineFiles) {
  for (const char* engine : {"", "0", "engine/"}) {
    EXPECT_EQ(save_path_get(engine), media_fallback_folder()) << engine;
    EXPECT_EQ(save_path_xml(engine), media_fallback_folder()) << engine;
    EXPECT_FALSE(save_path_set(engine, "/d/new/")) << engine;
  }
}

// Only Defaultsavepath values change, and b keeps "/d/old/" although it held the same text. The
// lines come out with CRLF ends, and the ini, absent before, is created.
TEST(SavePath, SettingReplacesTheXmlFolderAndWritesTheIni) {
  EngineFiles f;
  f.put(std::nullopt, "<a Defaultsavepath=\"/d/old/\" b=\"/d/old/\"/>\n"
                      "<c Defaultsavepath=\"/d/old/\"/>");
  EXPECT_TRUE(save_path_set(f.engine, "/d/new/"));
  EXPECT_EQ(f.dir.read("QvodPlayer.xml"),
            "<a Defaultsavepath=\"/d/new/\" b=\"/d/old/\"/>\r\n"
            "<c Defaultsavepath=\"/d/new/\"/>\r\n\r\n");
  EXPECT_EQ(f.ini_value(), "/d/new/");
  // A later read finds the new ini value first.
  EXPECT_EQ(save_path_get(f.engine), "/d/new/");

  // Every rewrite leaves one more empty line at the end.
  EXPECT_TRUE(save_path_set(f.engine, "/d/third/"));
  EXPECT_EQ(f.dir.read("QvodPlayer.xml"),
            "<a Defaultsavepath=\"/d/third/\" b=\"/d/old/\"/>\r\n"
            "<c Defaultsavepath=\"/d/third/\"/>\r\n\r\n\r\n");
  EXPECT_EQ(save_path_xml(f.engine), "/d/third/");
}

// The XML is left byte for byte in each row, and set still returns true after writing the ini.
// This happens when the XML has no usable value, or when the new folder contains a double quote.
TEST(SavePath, AnXmlWithoutAFolderIsLeftAloneAndOnlyTheIniIsWritten) {
  const std::string bad = "/d/a\"b/";
  struct Case {
    const char* what;
    std::string xml, folder;
  };
  const Case cases[] = {
      {"no key", xml_with("<Item/>"), "/d/new/"},
      {"empty value", xml_with("<Item Defaultsavepath=\"\"/>"), "/d/new/"},
      {"quote in the new folder", xml_with("<Item Defaultsavepath=\"/d/old/\"/>"), bad},
  };
  for (const Case& c : cases) {
    EngineFiles f;
    f.put(ini_with("/d/before/"), c.xml);
    EXPECT_TRUE(save_path_set(f.engine, c.folder)) << c.what;
    EXPECT_EQ(f.dir.read("QvodPlayer.xml"), c.xml) << c.what;
    EXPECT_EQ(f.ini_value(), c.folder) << c.what;
  }
}

// An empty folder returns false and writes neither file; the ini is never created, so its read
// gives "missing".
TEST(SavePath, NothingIsWrittenWithoutANewFolder) {
  EngineFiles f;
  f.put(std::nullopt, xml_with("<Item Defaultsavepath=\"/d/old/\"/>"));
  EXPECT_FALSE(save_path_set(f.engine, ""));
  EXPECT_EQ(f.dir.read("QvodPlayer.xml"), xml_with("<Item Defaultsavepath=\"/d/old/\"/>"));
  EXPECT_EQ(f.ini_value(), "missing");
}

}  // namespace
}  // namespace morvel
