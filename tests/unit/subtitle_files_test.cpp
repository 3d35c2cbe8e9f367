#include "media/subtitle_files.h"

#include <gtest/gtest.h>

namespace morvel {
namespace {

TEST(SubtitleFiles, TellSubtitleFilesAndTheirLanguage) {
  const struct {
    const char* name;
    bool subtitle;
    const char* language;
  } cases[] = {
      {"Show.srt", true, ""},
      {"Show.zh.srt", true, "zh"},
      {"Show.en-US.ASS", true, "en-US"},
      {"Show.chs.ssa", true, "chs"},
      {"Show.pt_BR.vtt", true, "pt_BR"},
      {"Show.1.srt", true, ""},              // a number is no language
      {"http://h/qvod/1/2.0.zh.srt", true, "zh"},
      {"http://h/qvod/1/2.1.srt", true, ""},
      {"Show.mp4", false, ""},
      {"srt", false, ""},
      {".srt", false, ""},
      {"Show.srt.txt", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_subtitle_file(c.name), c.subtitle);
    if (c.subtitle) {
      EXPECT_EQ(subtitle_language(c.name), c.language);
    }
  }
}

// A served subtitle shows under its file's own name (its language read from
// that name), not under the episode's id and its number.
TEST(SubtitleFiles, AServedSubtitleShowsUnderItsOwnName) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://h:1/qvod/12/617104631.0.Show%20S01E02.en.srt", "Show S01E02.en.srt"},
      {"http://h:1/TOKEN/qvod/12/5.1.%E7%AC%AC1%E9%9B%86.zh.ass", "第1集.zh.ass"},
      {"http://h:1/qvod/12/5.0.en.srt", "en.srt"},            // an older server's name
      {"http://h:1/qvod/12/5.0.bad%2Fname.srt", "5.0.bad%2Fname.srt"},  // no name holds "/"
      {"http://h:1/subs/film.en.srt", "film.en.srt"},
      {"/home/u/5.0.x.srt", "5.0.x.srt"},                    // a local file keeps its name
  };
  for (const auto& [address, name] : cases) {
    EXPECT_EQ(subtitle_shown_name(address), name) << address;
  }
  EXPECT_EQ(subtitle_language(subtitle_shown_name(cases[0].first)), "en");
}

TEST(SubtitleFiles, BelongToTheVideoOfTheirBaseName) {
  const std::vector<std::string> folder = {
      "Show.mkv",        "Show.zh.srt",      "Show.srt",     "Show.en.ass", "Show.S01.mkv",
      "Show.S01.srt",    "Show.S01.zh.srt",  "Shows.srt",    "Show.zh.srt.bak",
      "Show.a.b.srt",    "Other.mkv",        "Show.txt",     "Show.chs.SSA",
  };
  EXPECT_EQ(subtitle_files_of("Show.mkv", folder),
            (std::vector<std::string>{"Show.chs.SSA", "Show.en.ass", "Show.srt", "Show.zh.srt"}));
  EXPECT_EQ(subtitle_files_of("Show.S01.mkv", folder),
            (std::vector<std::string>{"Show.S01.srt", "Show.S01.zh.srt"}));
  EXPECT_TRUE(subtitle_files_of("Other.mkv", folder).empty());
  // Without a video of that name, "Show.S01.srt" is one of "Show"'s.
  EXPECT_EQ(subtitle_files_of("Show.mkv", {"Show.mkv", "Show.S01.srt"}),
            (std::vector<std::string>{"Show.S01.srt"}));
}

}  // namespace
}  // namespace morvel
