// How names people and release groups give to videos are read: real-world
// names (many from the public naming tests of media servers) with what a
// person expects of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "library/name_reading.h"

namespace morvel {
namespace {

// Series, season and episode read from a path under the library folder.
struct Episode {
  // The series the reader should find. It is empty where neither the file nor a folder names one,
  // as in "Season 1/01x02 blah.avi".
  const char* path;
  const char* series;
  // -1 where the path holds no season, as in "Show/E2.mkv", and 0 for a specials folder.
  int season;
  int episode;
};

// Every case must also not be taken for an extra. Each failure message carries the path, so the
// failing case can be found in the list.
void expect_episodes(const std::vector<Episode>& cases) {
  for (const Episode& c : cases) {
    const ReadName r = read_name(c.path);
    EXPECT_EQ(r.series, c.series) << c.path;
    EXPECT_EQ(r.season, c.season) << c.path;
    EXPECT_EQ(r.episode, c.episode) << c.path;
    EXPECT_FALSE(r.extra) << c.path;
  }
}

// Chinese counts are read as numbers too: 第一百零五集 is episode 105 and 第十季 is season 10. An anime
// number after a group tag such as [HorribleSubs] is taken as the episode whole, as 136 or 1071.
TEST(LibraryNaming, ReadsSeasonAndEpisodeMarks) {
  // A folder names the series only when the file does not: "Temp/S01E02 foo.mp4" gives Temp, but
  // "The Simpsons/Foo_ep_02.avi" gives Foo. A year after a series name is dropped, so "Foo (2019)"
  // gives Foo. A season folder supplies the season a file lacks. A leading number is the episode
  // even when others follow, so "7 - 12 Angry Men" is episode 7. Lower-case underscored names come
  // back capitalised, as the_simpsons becomes The Simpsons.
  expect_episodes({
      // SxxEyy in its spellings
      {"Season 02/S02E03 blah.avi", "", 2, 3},
      {"Season 1/S01E02 blah.avi", "", 1, 2},
      {"Season 1/S01x02 blah.avi", "", 1, 2},
      {"Season 1/S01xE02 blah.avi", "", 1, 2},
      {"Season 1/seriesname S01E02 blah.avi", "seriesname", 1, 2},
      {"Season 1/seriesname S01x02 blah.avi", "seriesname", 1, 2},
      {"Season 1/seriesname S01xE02 blah.avi", "seriesname", 1, 2},
      {"Season 25/The Simpsons.S25E09.Steal this episode.mp4", "The Simpsons", 25, 9},
      {"Season 2009/S2009E02 blah.avi", "", 2009, 2},
      {"Season 2009/S2009x02 blah.avi", "", 2009, 2},
      {"Season 2009/S2009xE02 blah.avi", "", 2009, 2},
      {"Season 2009/seriesname S2009E02 blah.avi", "seriesname", 2009, 2},
      {"Season 2009/seriesname S2009xE02 blah.avi", "seriesname", 2009, 2},
      {"Season 4/Uchuu.Senkan.Yamato.2199.S04E03.avi", "Uchuu Senkan Yamato 2199", 4, 3},
      {"Running Man/Running Man S2017E368.mkv", "Running Man", 2017, 368},
      {"anything_s01e02.mp4", "anything", 1, 2},
      {"anything_s1e2.mp4", "anything", 1, 2},
      {"anything_s01.e02.mp4", "anything", 1, 2},
      {"Foo/Foo-S01E01.mkv", "Foo", 1, 1},
      {"Foo - S04E011.mkv", "Foo", 4, 11},
      {"Foo (2019)/Season 4/Foo (2019).S04E03.mkv", "Foo", 4, 3},
      {"the_simpsons-s02e01_18536.mp4", "The Simpsons", 2, 1},
      {"Temp/S01E02 foo.mp4", "Temp", 1, 2},
      {"Show/Season 1/show s1e3 pilot.mkv", "show", 1, 3},
      {"Season 1/series-s09e14-1080p.mkv", "series", 9, 14},
      {"Season 1/MOONLIGHTING_s01e01-e04.mkv", "MOONLIGHTING", 1, 1},
      // NxNN
      {"Season 1/01x02 blah.avi", "", 1, 2},
      {"Season 2/02x03 - 02x04 - 02x15 - Ep Name.mp4", "", 2, 3},
      {"Season 2/Elementary - 02x03-04-15 - Ep Name.mp4", "Elementary", 2, 3},
      {"Season 02/02x03-E15 - Ep Name.mp4", "", 2, 3},
      {"Season 02/Elementary - 02x03-E15 - Ep Name.mp4", "Elementary", 2, 3},
      {"Season 02/02x03 - x04 - x15 - Ep Name.mp4", "", 2, 3},
      {"Season 02/02x03x04x15 - Ep Name.mp4", "", 2, 3},
      {"Season 02/Elementary - 02x03x04x15 - Ep Name.mp4", "Elementary", 2, 3},
      {"Season 2009/2009x02 blah.avi", "", 2009, 2},
      {"Season 2009/2009x03x04x15 - Ep Name.mp4", "", 2009, 3},
      {"Season 2009/Elementary - 2009x03-E15 - Ep Name.mp4", "Elementary", 2009, 3},
      {"Season 2009/Elementary - 2009x03 - x04 - x15 - Ep Name.mp4", "Elementary", 2009, 3},
      {"The Walking Dead 4x01.mp4", "The Walking Dead", 4, 1},
      {"anything_1x02.mp4", "anything", 1, 2},
      {"Series/4x12 - The Woman.mp4", "Series", 4, 12},
      {"Series/LA X, Pt. 1_s06e32.mp4", "LA X, Pt. 1", 6, 32},
      // "Episode N", "EPnn", "E2"
      {"Season 2/Episode - 16.avi", "", 2, 16},
      {"Season 2/Episode 16.avi", "", 2, 16},
      {"Season 2/Episode 16 - Some Title.avi", "", 2, 16},
      {"Show/EP10 结局.mp4", "Show", -1, 10},
      {"Show/Ep.7.mp4", "Show", -1, 7},
      {"Show/E2.mkv", "Show", -1, 2},
      {"The Legend of Condor Heroes/The.Legend.of.Condor.Heroes.2017.E07.web-dl.1080p.mkv",
       "The Legend of Condor Heroes", -1, 7},
      // A number first: the episode's
      {"Season 1/02 - blah.avi", "", 1, 2},
      {"Season 1/02 - blah-02 a.avi", "", 1, 2},
      {"Season 2/02 - blah 14 blah.avi", "", 2, 2},
      {"Season 2/02.avi", "", 2, 2},
      {"Season 2/2. Infestation.avi", "", 2, 2},
      {"Season 2/16 Some Title.avi", "", 2, 16},
      {"Season 2/16 - 12 Some Title.avi", "", 2, 16},
      {"Season 2/7 - 12 Angry Men.avi", "", 2, 7},
      {"Season 1/02-03 - blah.avi", "", 1, 2},
      {"Show/Season 10/01.avi", "Show", 10, 1},
      // Season folders and release folders
      {"Show/Season 1/01.mkv", "Show", 1, 1},
      {"Show/S02/03.mkv", "Show", 2, 3},
      {"Show/season2/03.mkv", "Show", 2, 3},
      {"Show/Series 3/Episode 4.mkv", "Show", 3, 4},
      {"Show/Specials/01.mkv", "Show", 0, 1},
      {"The Wonder Years/The.Wonder.Years.S04.PDTV.x264-JCH/"
       "The Wonder Years s04e07 Christmas Party NTSC PDTV.avi",
       "The Wonder Years", 4, 7},
      {"Love.Death.and.Robots.S01.1080p.NF.WEB-DL.DDP5.1.x264-NTG/"
       "Love.Death.and.Robots.S01E01.Sonnies.Edge.1080p.NF.WEB-DL.DDP5.1.x264-NTG.mkv",
       "Love Death and Robots", 1, 1},
      {"The.Series.Name.S01E04.WEBRip.x264-Baz[Bar]/the.series.name.s01e04.webrip.x264-Baz[Bar].mkv",
       "The Series Name", 1, 4},
      {"Show.S02.720p.BluRay.x264-GROUP/01.mkv", "Show", 2, 1},
      {"Bunker.S03.1080p.PULSAR.WEB-DL.DDP5.1.Atmos.H.264-showWEB/Bunker.S03E02.mkv", "Bunker", 3, 2},
      // Absolute numbers (anime)
      {"Season 2/[HorribleSubs] Hunter X Hunter - 136 [720p].mkv", "Hunter X Hunter", 2, 136},
      {"[Baz-Bar]Foo - [1080p][Multiple Subtitle]/[Baz-Bar] Foo - 05 [1080p][Multiple Subtitle].mkv",
       "Foo", -1, 5},
      {"[YuiSubs] Tensura Nikki - Tensei Shitara Slime Datta Ken/[YuiSubs] Tensura Nikki - Tensei "
       "Shitara Slime Datta Ken - 12 (NVENC H.265 1080p).mkv",
       "Tensura Nikki - Tensei Shitara Slime Datta Ken", -1, 12},
      {"[SubsPlease] Spy x Family - 07 (1080p) [4AC3AC9F].mkv", "Spy x Family", -1, 7},
      {"[Erai-raws] One Piece - 1071 [1080p][Multiple Subtitle].mkv", "One Piece", -1, 1071},
      {"[Group] Show Name - 03v2 [BD 1080p].mkv", "Show Name", -1, 3},
      {"[字幕组][进击的巨人][05][1080P][简繁].mp4", "进击的巨人", -1, 5},
      {"[Group] Bleach - 365 - The Final Battle [720p].mkv", "Bleach", -1, 365},
      {"The Simpsons/12.avi", "The Simpsons", -1, 12},
      {"The Simpsons/The Simpsons 12.avi", "The Simpsons", -1, 12},
      {"The Simpsons/The Simpsons 82.avi", "The Simpsons", -1, 82},
      {"The Simpsons/The Simpsons 112.avi", "The Simpsons", -1, 112},
      {"The Simpsons/The Simpsons 889.avi", "The Simpsons", -1, 889},
      {"The Simpsons/Foo_ep_02.avi", "Foo", -1, 2},
      // Chinese series
      {"仙剑/第1集.mp4", "仙剑", -1, 1},
      {"仙剑/仙剑 第 12 集.mp4", "仙剑", -1, 12},
      {"仙剑/第3话.mp4", "仙剑", -1, 3},
      {"仙剑/第一集.mp4", "仙剑", -1, 1},
      {"仙剑/第十二集.mp4", "仙剑", -1, 12},
      {"仙剑/第二十三集.mp4", "仙剑", -1, 23},
      {"仙剑/第一百零五集.mp4", "仙剑", -1, 105},
      {"仙剑/第二季/第01集.mp4", "仙剑", 2, 1},
      {"仙剑/第2季/第01集.mp4", "仙剑", 2, 1},
      {"仙剑/第十季/第十集.mp4", "仙剑", 10, 10},
      {"仙剑奇侠传第12集.mp4", "仙剑奇侠传", -1, 12},
      {"仙剑奇侠传.第二季.第05集.1080p.mp4", "仙剑奇侠传", 2, 5},
      {"庆余年/庆余年 第２集.mp4", "庆余年", -1, 2},
      {"庆余年/庆余年.EP03.HD1080P.国语中字.mp4", "庆余年", -1, 3},
      {"庆余年/庆余年 12.mp4", "庆余年", -1, 12},
      {"甄嬛传/甄嬛传.S01E76.mp4", "甄嬛传", 1, 76},
      {"名侦探柯南/名侦探柯南 第1001话.mkv", "名侦探柯南", -1, 1001},
      {"庆余年 第二季 第03集 1080P.mp4", "庆余年", 2, 3},
      {"狂飙.EP01.2160p.WEB-DL.H265.mp4", "狂飙", -1, 1},
      {"[电影天堂www.dytt89.com]三体-01.mp4", "三体", -1, 1},
      {"三体/三体-12.mp4", "三体", -1, 12},
      // Loose release names in a downloads folder
      {"The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv", "The Expanse", 1, 2},
      {"The.Expanse.S02E01.1080p.WEB-DL.DD5.1.H264-RARBG.mkv", "The Expanse", 2, 1},
      {"Game.of.Thrones.S08E06.The.Iron.Throne.1080p.AMZN.WEB-DL.DDP5.1.H.264-GoT.mkv",
       "Game of Thrones", 8, 6},
      {"breaking.bad.s05e14.720p.hdtv.x264-evolve.mkv", "Breaking Bad", 5, 14},
      {"Doctor.Who.2005.S01E01.Rose.DVDRip.XviD.avi", "Doctor Who", 1, 1},
      {"Chernobyl.S01E01.1.23.45.1080p.AMZN.WEB-DL.DDP5.1.H.264-NTb.mkv", "Chernobyl", 1, 1},
      {"Mr. Robot S01E01 eps1.0_hellofriend.mov.mkv", "Mr. Robot", 1, 1},
      {"Marvel's.Agents.of.S.H.I.E.L.D.S01E01.720p.HDTV.X264-DIMENSION.mkv",
       "Marvel's Agents of S.H.I.E.L.D.", 1, 1},
      {"www.Torrenting.com - Show.S01E03.HDTV.x264.mp4", "Show", 1, 3},
      {"[ www.Speed.cd ] - Sons.of.Anarchy.S07E07.720p.HDTV.X264-DIMENSION.mkv", "Sons of Anarchy",
       7, 7},
      {"Sherlock.S02E03.The.Reichenbach.Fall.720p.BluRay.mkv", "Sherlock", 2, 3},
      {"The.Office.US.S01E01.Pilot.mkv", "The Office US", 1, 1},
      {"Fargo.S01E01.The.Crocodile's.Dilemma.mkv", "Fargo", 1, 1},
      {"show s01.e02.mkv", "show", 1, 2},
      {"Show S00E01 Special.mkv", "Show", 0, 1},
      {"Westworld.S01E10.The.Bicameral.Mind.1080p.WEB-DL.mkv", "Westworld", 1, 10},
      {"Dark.S01E01.GERMAN.1080p.NF.WEBRip.x264.mkv", "Dark", 1, 1},
  });
}

TEST(LibraryNaming, TellsSeasonFoldersAndExtrasFolders) {
  // season_folder gives the season a folder stands for. It gives 0 for specials folders such as
  // specials or 特别篇. It gives -1 for anything else, including an episode mark like s06e05 and a
  // release folder carrying S04 inside a longer name. A bracketed year after the number, as in
  // "Season 7 (2016)", is ignored.
  const std::pair<const char*, int> seasons[] = {
      {"Season 1", 1},          {"s1", 1},          {"S1", 1},           {"Season 2", 2},
      {"Season 02", 2},         {"S02", 2},         {"Season 2009", 2009}, {"Season1", 1},
      {"Season 7 (2016)", 7},   {"Staffel 7 (2016)", 7}, {"Stagione 7 (2016)", 7},
      {"Series 3", 3},          {"Saison 4", 4},    {"Temporada 5", 5},  {"specials", 0},
      {"Specials", 0},          {"特别篇", 0},      {"第二季", 2},       {"第2季", 2},
      {"第十季 (2020)", 10},    {"Season (8)", 8}, {"s06e05", -1},      {"Seinfeld", -1},
      {"The.Wonder.Years.S04.PDTV.x264-JCH", -1},  // a release's folder, read as a name
      {"Extras", -1},
  };
  for (const auto& [name, season] : seasons) EXPECT_EQ(season_folder(name), season) << name;
  // Extras folders are recognised in English and Chinese and in either letter case.
  for (const char* name : {"Extras", "extras", "Featurettes", "Behind The Scenes", "Sample",
                           "Trailers", "花絮"}) {
    EXPECT_TRUE(extras_folder(name)) << name;
  }
  // Only a whole folder name counts. "Extra Large", "Samples of Life" and "花絮集锦" start with an
  // extras word or its stem, yet none of them is an extras folder.
  for (const char* name : {"Season 1", "Extra Large", "Samples of Life", "花絮集锦"}) {
    EXPECT_FALSE(extras_folder(name)) << name;
  }
}

TEST(LibraryNaming, ReadsRangesSpecialsPartsAndDates) {
  struct Case {
    const char* path;
    // last is the final episode of a range and equals episode for a single one. part stays 0
    // unless a CD, Part or pt number is given.
    int season, episode, last, part;
    bool special, daily;
  };
  // For dated names the year becomes the season and month × 100 + day the episode: 2011.05.12
  // gives 2011 and 512. "12.05.2011" is read day first, so it also gives 512. A number after " - "
  // does not extend a range ("02x03 - 04" stays at 3), nor does a resolution such as 720p. SP01,
  // OVA2 and 特别篇 are specials that keep season -1.
  const Case cases[] = {
      {"Season 1/Elementary - S01E23-E24-E26 - The Woman.mp4", 1, 23, 26, 0, false, false},
      {"Season 1/S01E23-E24-E26 - The Woman.mp4", 1, 23, 26, 0, false, false},
      {"Season 2/02x03-04-15 - Ep Name.mp4", 2, 3, 15, 0, false, false},
      {"Season 02/02x03x04x15 - Ep Name.mp4", 2, 3, 15, 0, false, false},
      {"Season 1/MOONLIGHTING_s01e01-e04.mkv", 1, 1, 4, 0, false, false},
      {"Season 1/02-03 - blah.avi", 1, 2, 3, 0, false, false},
      {"Season 2/02-04.avi", 2, 2, 4, 0, false, false},
      {"Show.S01E01E02.mkv", 1, 1, 2, 0, false, false},
      {"Show.S01E01-02.mkv", 1, 1, 2, 0, false, false},
      {"Season 2/02x03 - 04 Ep Name.mp4", 2, 3, 3, 0, false, false},
      {"Season 1/series-s09e14-720p.mkv", 9, 14, 14, 0, false, false},
      {"仙剑/第1-2集.mp4", -1, 1, 2, 0, false, false},
      {"Show/Specials/01.mkv", 0, 1, 1, 0, true, false},
      {"Show/Show S00E01 Special.mkv", 0, 1, 1, 0, true, false},
      {"[Group] Show - SP01 [1080p].mkv", -1, 1, 1, 0, true, false},
      {"[Group] Show OVA2 [720p].mkv", -1, 2, 2, 0, true, false},
      {"仙剑/仙剑 特别篇.mp4", -1, -1, -1, 0, true, false},
      {"Movie (2010)/Movie.2010.CD1.avi", -1, -1, -1, 1, false, false},
      {"Movie.Part.2.1080p.mkv", -1, -1, -1, 2, false, false},
      {"Show/Show.pt2.mkv", -1, -1, -1, 2, false, false},
      {"The Daily Show/The.Daily.Show.2011.05.12.Guest.Name.720p.mkv", 2011, 512, 512, 0, false, true},
      {"The Daily Show/The Daily Show 2011-05-13.mkv", 2011, 513, 513, 0, false, true},
      {"News/News 12.05.2011.mkv", 2011, 512, 512, 0, false, true},
  };
  for (const Case& c : cases) {
    const ReadName r = read_name(c.path);
    EXPECT_EQ(r.season, c.season) << c.path;
    EXPECT_EQ(r.episode, c.episode) << c.path;
    EXPECT_EQ(r.last_episode, c.last) << c.path;
    EXPECT_EQ(r.part, c.part) << c.path;
    EXPECT_EQ(r.special, c.special) << c.path;
    EXPECT_EQ(r.daily, c.daily) << c.path;
  }
}

TEST(LibraryNaming, NamesTitlesWithoutReleaseNoise) {
  struct Case {
    const char* name;  // a folder or a loose file
    const char* title;
  };
  // clean_title strips release noise and writes a film's year as "Name (Year)". Without a year the
  // name stays bare, and "Spider-Man-2" keeps its hyphens. When two year-like numbers appear, the
  // chosen year depends on layout. "2012.2009" gives "2012 (2009)" and "Blade.Runner.2049.2017"
  // keeps 2049 in the name. Yet "My Movie (1997) - GreatestReleaseGroup 2019" keeps 1997. Site
  // banners in 【】 or [] brackets are dropped.
  const Case cases[] = {
      {"The.Show.S01", "The Show"},
      {"The.Show.S01.COMPLETE", "The Show"},
      {"The_Show_Season_1", "The Show"},
      {"The Show", "The Show"},
      {"The Show s02e10 720p hdtv", "The Show"},
      {"The Show s02e10 the episode 720p hdtv", "The Show"},
      {"1923 (2022)", "1923 (2022)"},
      {"Marvel's Agents of S.H.I.E.L.D.", "Marvel's Agents of S.H.I.E.L.D."},
      {"Dawson's Creek", "Dawson's Creek"},
      {"Bunker.S03.1080p.PULSAR.WEB-DL.DDP5.1.Atmos.H.264-showWEB", "Bunker"},
      {"Show.S01.720p.BluRay.x264-GROUP", "Show"},
      {"The.Expanse.S01E02.720p.HDTV.x264-KILLERS", "The Expanse"},
      {"[HorribleSubs] Hunter X Hunter - 136 [720p]", "Hunter X Hunter"},
      // Films: "Name (Year)" or "Name"
      {"Inception.2010.1080p.BluRay.x264-SPARKS.mkv", "Inception (2010)"},
      {"Inception (2010).mkv", "Inception (2010)"},
      {"The.Matrix.1999.REMASTERED.1080p.BluRay.x265.HEVC.10bit.AAC.5.1-GROUP.mkv",
       "The Matrix (1999)"},
      {"2012.2009.1080p.BluRay.mkv", "2012 (2009)"},
      {"Blade.Runner.2049.2017.2160p.UHD.BluRay.mkv", "Blade Runner 2049 (2017)"},
      {"Spider-Man.No.Way.Home.2021.1080p.WEB-DL.mkv", "Spider-Man No Way Home (2021)"},
      {"Amelie.mkv", "Amelie"},
      {"Some Home Video.mp4", "Some Home Video"},
      {"霸王别姬.1993.1080p.BluRay.国语中字.mkv", "霸王别姬 (1993)"},
      {"【高清】让子弹飞.2010.mp4", "让子弹飞 (2010)"},
      {"[阳光电影www.ygdy8.com].流浪地球.2019.HD.1080p.国语中英双字.mkv", "流浪地球 (2019)"},
      {"【更多高清电影访问 www.BBQDDQ.com】流浪地球[国语中字].mkv", "流浪地球"},
      {"Spider-Man-2.mkv", "Spider-Man-2"},
      {"[Sakurato] Movie Title [1080p][CHS].mkv", "Movie Title"},
      {"Avatar.The.Way.of.Water.2022.HDR10.2160p.mkv", "Avatar The Way of Water (2022)"},
      {"The Wolf of Wall Street (2013).mkv", "The Wolf of Wall Street (2013)"},
      {"The Wolf of Wall Street 2 (2013).mkv", "The Wolf of Wall Street 2 (2013)"},
      {"The Wolf of Wall Street 2001 (2013).mkv", "The Wolf of Wall Street 2001 (2013)"},
      {"300 (2006).mkv", "300 (2006)"},
      {"300 2 (2006).mkv", "300 2 (2006)"},
      {"curse.of.chucky.2013.stv.unrated.multi.1080p.bluray.x264-rough", "Curse of Chucky (2013)"},
      {"Arrival.2016.2160p.Blu-Ray.HEVC.mkv", "Arrival (2016)"},
      {"American.Psycho.mkv", "American Psycho"},
      {"St. Vincent (2014)", "St. Vincent (2014)"},
      {"Super movie(2009).mp4", "Super movie (2009)"},
      {"Drug War 2013.mp4", "Drug War (2013)"},
      {"My Movie (1997) - GreatestReleaseGroup 2019.mp4", "My Movie (1997)"},
      {"First Man 2018 1080p.mkv", "First Man (2018)"},
      {"First Man (2018) 1080p.mkv", "First Man (2018)"},
      {"Maximum Ride - 2016 - WEBDL-1080p - x264 AC3.mkv", "Maximum Ride (2016)"},
      {"Robin Hood [Multi-Subs] [2018].mkv", "Robin Hood (2018)"},
      {"3.Days.to.Kill.2014.720p.BluRay.x264.YIFY.mkv", "3 Days to Kill (2014)"},
      {"The.Internal.Affairs.mkv", "The Internal Affairs"},  // a noise word inside a name
      {"Extended.Family.S01E01.mkv", "Extended Family"},
  };
  for (const Case& c : cases) EXPECT_EQ(clean_title(c.name), c.title) << c.name;
  // A file's own title: the series for an episode, the film otherwise.
  EXPECT_EQ(read_name("Downloads/Show.S01.720p.BluRay.x264-GROUP/Show.S01E01.mkv").title, "Show");
  // An episode's title keeps the year that its series drops. The series read for this name
  // elsewhere is plain "Doctor Who", while its title is "Doctor Who (2005)".
  EXPECT_EQ(read_name("Doctor.Who.2005.S01E01.Rose.DVDRip.XviD.avi").title, "Doctor Who (2005)");
  EXPECT_EQ(read_name("Inception.2010.1080p.BluRay.x264-SPARKS.mkv").title, "Inception (2010)");
}

TEST(LibraryNaming, TellsSamplesExtrasAndTrailersFromEpisodes) {
  struct Case {
    const char* path;
    bool extra, sample;
  };
  // A sample is always also an extra here. The word must stand alone, so Sampler and Trailer Park
  // Boys stay episodes. Suffixes such as -sample or -trailer and folders such as Extras, Trailers
  // or 花絮 make a file an extra.
  const Case cases[] = {
      {"Show.S01.720p.BluRay.x264-GROUP/Sample/show.s01e01.sample.mkv", true, true},
      {"Show.S01E01.720p.HDTV.x264-GROUP/show.s01e01.720p-sample.mkv", true, true},
      {"Movie.2010.1080p/movie-sample.mkv", true, true},
      {"sample.mkv", true, true},
      {"Movie (2010)/Extras/Making of.mkv", true, false},
      {"Movie (2010)/Featurettes/Interview.mkv", true, false},
      {"Movie (2010)/Movie-trailer.mkv", true, false},
      {"Movie (2010)/Trailers/Teaser.mkv", true, false},
      {"仙剑/花絮/拍摄现场.mp4", true, false},
      {"仙剑/仙剑 预告.mp4", true, false},
      {"Show/Season 1/Behind the Scenes/clip.mkv", true, false},
      {"Show/Season 1/S01E01.mkv", false, false},
      {"Sampler.S01E01.mkv", false, false},
      {"The Trailer Park Boys/S01E01.mkv", false, false},
  };
  for (const Case& c : cases) {
    const ReadName r = read_name(c.path);
    EXPECT_EQ(r.extra, c.extra) << c.path;
    EXPECT_EQ(r.sample, c.sample) << c.path;
  }
}

TEST(LibraryNaming, LabelsAnEpisodeByWhatTellsItApart) {
  struct Case {
    const char* path;
    const char* label;
  };
  // episode_label builds its label from the read name and the bare file name. An episode gets 第N集
  // or 第first-last集, followed by its own title when there is one. A daily show gets its date, a
  // part gets 第N部分, and a film or an extra gets its cleaned name. A trailing group tag such as
  // -KILLERS is not taken as an episode title.
  const Case cases[] = {
      {"The.Expanse.S01E02.720p.HDTV.x264-KILLERS.mkv", "第2集"},
      {"Sherlock.S02E03.The.Reichenbach.Fall.720p.BluRay.mkv", "第3集 The Reichenbach Fall"},
      {"Season 1/Elementary - S01E23-E24-E26 - The Woman.mp4", "第23-26集 The Woman"},
      {"Season 2/02x03 - Ep Name.mp4", "第3集 Ep Name"},
      {"Show/Season 1/01 - Pilot.mkv", "第1集 Pilot"},
      {"仙剑/第十二集.mp4", "第12集"},
      {"仙剑/仙剑 第2集 重逢.mp4", "第2集 重逢"},
      {"Show.S01E02-KILLERS.mkv", "第2集"},  // a group's tag is no name
      {"The Daily Show/The.Daily.Show.2011.05.12.720p.mkv", "2011-05-12"},
      {"Movie (2010)/Movie.2010.CD2.avi", "第2部分"},
      {"Bond/Goldfinger.1964.1080p.mkv", "Goldfinger (1964)"},
      {"Show/Show - Behind the Scenes.mkv", "Behind the Scenes"},
  };
  for (const Case& c : cases) {
    const std::string path = c.path;
    // For a path without '/', rfind gives npos and adding 1 wraps to 0, so the whole path is used
    // as the file name.
    const std::string file = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(episode_label(read_name(c.path), file), c.label) << c.path;
  }
}

TEST(LibraryNaming, ReadsNumbersWrittenInChineseOrDigits) {
  // chinese_number reads Chinese numerals (十二 is 12, 一百零五 is 105, and 两 and 〇 count too) as well
  // as full-width and ASCII digits. It gives -1 for empty text, text with no number, or a number
  // followed by anything else.
  const std::pair<const char*, int> cases[] = {
      {"一", 1},      {"十", 10},     {"十二", 12},     {"二十", 20},   {"二十三", 23},
      {"一百", 100},  {"一百零五", 105}, {"两千零一", 2001}, {"〇", 0},     {"１２", 12},
      {"12", 12},     {"第", -1},     {"", -1},         {"十a", -1},
  };
  for (const auto& [text, n] : cases) EXPECT_EQ(chinese_number(text), n) << text;
  // series_key_text folds letter case, dots and spaces, and "&" with "and", and drops the
  // apostrophe. It keeps digits, so 仙剑 and 仙剑2 stay apart.
  EXPECT_EQ(series_key_text("The.Expanse"), series_key_text("the expanse"));
  EXPECT_EQ(series_key_text("Law & Order"), series_key_text("Law and Order"));
  EXPECT_EQ(series_key_text("Marvel's Agents"), "marvels agents");
  EXPECT_NE(series_key_text("仙剑"), series_key_text("仙剑2"));
}

TEST(LibraryNaming, AnyNameIsReadWithoutFailingAndKeepsATitle) {
  // Names pieced together from what trips readers up: brackets left open,
  // numbers everywhere, Chinese marks without numbers, separators alone.
  const char* pieces[] = {"[", "]", "(", ")", "【", "】", "第", "十", "集", "季", "S01", "E02",
                          "e", "x", "-", " - ", ".", " ", "_", "2010", "1080p", "7", "03v2",
                          "Show", "sample", "SP", "Part", "/", "\xff", "CD2", "Season 2"};
  // A fixed seed makes every run build the same 20000 names, so a failing name can be reproduced.
  // The unsigned state wraps modulo 2^32.
  std::uint32_t state = 12345;
  const auto next = [&] { return state = state * 1103515245u + 12345u; };
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    // Joins 0 to 8 pieces, so some names are empty. Shifting off the low 8 bits avoids the short
    // cycles of this generator's lowest bits.
    for (std::uint32_t n = next() % 9; n-- > 0;) name += pieces[(next() >> 8) % std::size(pieces)];
    // Declared outside the assertion so the result stays usable for episode_label and the title
    // check below.
    ReadName r;
    // None of the four readers may throw on any name, including bare \xff bytes, unclosed brackets
    // or separators alone.
    ASSERT_NO_THROW(r = read_name(name)) << name;
    ASSERT_NO_THROW(clean_title(name)) << name;
    ASSERT_NO_THROW(folder_series(name)) << name;
    ASSERT_NO_THROW(episode_label(r, name)) << name;
    // Empty names and names made only of '/' have nothing to title, so the non-empty title is
    // required only of the others.
    if (name.find_first_not_of("/") != std::string::npos) {
      EXPECT_FALSE(r.title.empty()) << name;
    }
  }
}

}  // namespace
}  // namespace morvel
