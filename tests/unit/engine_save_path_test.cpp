#include "engine/save_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_folder.h"
#include "app/ini_file.h"
#include "tests/fakes/temp_folder.h"

namespace morvel {
namespace {

using namespace morvel::testing;

struct EngineFolder {
  std::string cfg() const { return dir.file("QvodCfg.ini"); }
  void cfg_value(const std::string& v) const {
    ini_write(cfg(), "NBQVODTERMINAL", "defaultsavepath", v);
  }
  TempFolder dir;
  std::string engine = dir.path() + "/";
};

constexpr const char* kXml =
    "<a>\r\n<b Defaultsavepath=\"/old/\" x=\"1\"/>\r\n<c Defaultsavepath=\"/old/\"/>\r\n</a>\r\n";

TEST(EngineSavePath, TheIniValueWinsUnlessItIsZeroOrEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {"/ini/", "/ini/"}, {"0", "/old/"}, {"", "/old/"}};
  for (const auto& [value, want] : cases) {
    EngineFolder e;
    e.dir.write("QvodPlayer.xml", kXml);
    e.cfg_value(value);
    EXPECT_EQ(save_path_get(e.engine), want) << value;
  }
}

TEST(EngineSavePath, WithoutAFolderInTheFilesTheFallbackFolderIsUsed) {
  EngineFolder none;
  EXPECT_EQ(save_path_get(none.engine), media_fallback_folder());
  EngineFolder unnamed;
  unnamed.dir.write("QvodPlayer.xml", "<a>\r\n<b path=\"/x/\"/>\r\n</a>\r\n");
  EXPECT_EQ(save_path_xml(unnamed.engine), media_fallback_folder());
  // An unknown engine folder reads nothing from the current folder.
  EXPECT_EQ(save_path_get("0"), media_fallback_folder());
  EXPECT_EQ(save_path_get(""), media_fallback_folder());
}

TEST(EngineSavePath, SetRewritesEveryMentionInTheXmlAndTheIni) {
  EngineFolder e;
  e.dir.write("QvodPlayer.xml", kXml);
  save_path_set(e.engine, "/new/");
  EXPECT_EQ(e.dir.read("QvodPlayer.xml"),
            "<a>\r\n<b Defaultsavepath=\"/new/\" x=\"1\"/>\r\n<c Defaultsavepath=\"/new/\"/>\r\n"
            "</a>\r\n\r\n");
  EXPECT_EQ(save_path_get(e.engine), "/new/");
  EXPECT_EQ(save_path_xml(e.engine), "/new/");
}

TEST(EngineSavePath, AnXmlWithoutAFolderIsLeftAloneWhileTheIniIsWritten) {
  EngineFolder e;
  const std::string xml = "<a>\r\n<b Defaultsavepath=x/>\r\n</a>\r\n";
  e.dir.write("QvodPlayer.xml", xml);
  save_path_set(e.engine, "/new/");
  EXPECT_EQ(e.dir.read("QvodPlayer.xml"), xml);
  EXPECT_EQ(ini_read(e.cfg(), "NBQVODTERMINAL", "defaultsavepath", ""), "/new/");

  // Nothing is written without both an engine folder and a new folder.
  EngineFolder idle;
  save_path_set(idle.engine, "");
  save_path_set("0", "/new/");
  EXPECT_FALSE(std::filesystem::exists(idle.cfg()));
  EXPECT_FALSE(std::filesystem::exists("0QvodCfg.ini"));
  EXPECT_FALSE(std::filesystem::exists("0/QvodCfg.ini"));
}

}  // namespace
}  // namespace morvel
