/*
 * Tests for carrying a chosen audio or subtitle track from one episode to the next, and for the
 * track menus. choice_of records the chosen track of a kind from one track list. track_for finds
 * the matching id in another list: by language and title, a separate file before an embedded one,
 * or the same place when there is no language. track_caption builds menu text. TrackMenuTest plays
 * episodes on the fixture's fake player, reads and clicks the subtitle and audio menu entries, and
 * calls tracks.follow() so a choice reaches later episodes of the same title.
 */
#include <gtest/gtest.h>

#include "parts/playback/mouse_buttons.h"
#include "parts/playback/track_choice.h"
#include "tests/unit/playback_fixture.h"

namespace morvel {
namespace {

using namespace morvel::testing;

// Both helpers fill MediaTrack in field order: id, kind, language, title, external, selected;
// sound tracks get no title and are never external.
MediaTrack sound(int id, const char* language, bool selected = false) {
  return MediaTrack{id, TrackKind::Audio, language, "", false, selected};
}
MediaTrack subtitle(int id, const char* language, const char* title = "", bool external = false,
                    bool selected = false) {
  return MediaTrack{id, TrackKind::Subtitle, language, title, external, selected};
}

TEST(TrackChoice, TheChosenTrackIsFoundAgainByLanguageTitleOrPlace) {
  const std::vector<MediaTrack> first = {sound(1, "jpn"), sound(2, "chi"), subtitle(1, "chi", "简体"),
                                         subtitle(2, "chi", "繁體"), subtitle(3, ""),
                                         subtitle(4, "en", "7.0.en.srt", true)};
  const std::vector<MediaTrack> next = {sound(1, "chi"), sound(2, "jpn"), subtitle(1, "en", "", false),
                                        subtitle(2, "chi", "繁體"), subtitle(3, "chi", "简体"),
                                        subtitle(4, "en", "8.0.en.srt", true), subtitle(5, "")};
  // chosen is a track id in first, and then is the id track_for should return in next, or nullopt
  // for no change.
  const struct {
    const char* what;
    TrackKind kind;
    int chosen;
    std::optional<int> then;
  } cases[] = {
      {"off", TrackKind::Subtitle, 0, 0},
      {"language and title", TrackKind::Subtitle, 2, 2},
      {"language and title, other place", TrackKind::Subtitle, 1, 3},
      {"a file of its own before an embedded one", TrackKind::Subtitle, 4, 4},
      {"no language: the same place", TrackKind::Subtitle, 3, 3},
      {"sound by language", TrackKind::Audio, 2, 1},
  };
  // Traced: chi 简体 is subtitle 1 in first and 3 in next. Sound 2 chi becomes sound 1. The external
  // en file 4 wins over the embedded en subtitle 1. The language-less subtitle 3 keeps place 3
  // although next also has a language-less 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto choice = choice_of(first, c.kind, c.chosen);
    ASSERT_TRUE(choice);
    EXPECT_EQ(track_for(*choice, next, c.kind), c.then);
  }
  // An id missing from the list gives no choice at all, and a Korean choice has no match in next,
  // so track_for returns nullopt and the current track stays.
  EXPECT_FALSE(choice_of(first, TrackKind::Subtitle, 9)) << "no such track";
  const auto korean = choice_of({subtitle(1, "ko")}, TrackKind::Subtitle, 1);
  EXPECT_EQ(track_for(*korean, next, TrackKind::Subtitle), std::nullopt) << "no match: no change";
}

// Captions put the title first and the language in brackets, and mark a separate file with (外挂). A
// track with neither title nor language is captioned by the number passed, here 3.
TEST(TrackChoice, CaptionsSayTitleLanguageAndFilesOfTheirOwn) {
  EXPECT_EQ(track_caption(subtitle(1, "chi", "简体"), 1), "简体 [chi]");
  EXPECT_EQ(track_caption(subtitle(1, "zh", "", true), 2), "[zh] (外挂)");
  EXPECT_EQ(track_caption(sound(3, ""), 3), "轨道 3");
}

struct TrackMenuTest : PlaybackFixture, ::testing::Test {
  // Episode `n` of title 12 "abc" (or of another title) plays with these tracks.
  void play_episode(int n, std::vector<MediaTrack> tracks, const std::string& title = "12-0-") {
    // The address and ep_key are both built from the title prefix and n. The prefix ("12-0-" by
    // default) is what ties episodes of one title together.
    const std::string url = "http://media.test/" + title + std::to_string(n) + ".mkv";
    player.media[url].tracks = std::move(tracks);
    playback.ep_key = title + std::to_string(n) + "-abc";
    player.set_url(url);
    player.play();
    player.run();
    playback_parts.tracks.follow();
  }
  // What the menu lists for a kind, as "name caption" with "*" for the checked one.
  std::vector<std::string> listed(const char* menu) {
    // Each listing first presses the right button on the video cover, as a user opening the menu
    // would, then reads the named submenu's items.
    playback_parts.menu.video_cover_press(kRightButton);
    std::vector<std::string> lines;
    for (const MenuItem& it : menus.item(menu).items) {
      lines.push_back((it.checked ? "*" : "") + it.name + " " + it.caption);
    }
    return lines;
  }
  // Returns the id of the selected track of a kind as the player reports it, or 0 when none is
  // selected, matching the off entry.
  int shown(TrackKind kind) {
    for (const MediaTrack& t : player.tracks()) {
      if (t.kind == kind && t.selected) return t.id;
    }
    return 0;
  }
};

using Lines = std::vector<std::string>;

// The subtitle added after opening is listed as subtitle_2, with its file name as title. A click
// selects that id in the player, and an unknown entry name returns false.
TEST_F(TrackMenuTest, TheMenuListsTheTracksOfTheOpenItemAndChoosesOne) {
  EXPECT_EQ(listed("subtitles"), Lines{"*subtitle_off 关闭"}) << "nothing open";
  play_episode(0, {sound(1, "jpn", true), sound(2, "chi"), subtitle(1, "chi", "简体", false, true)});
  player.add_subtitle("http://media.test/qvod/1/7.0.en.srt");
  EXPECT_EQ(listed("subtitles"),
            (Lines{"subtitle_off 关闭", "*subtitle_1 简体 [chi]", "subtitle_2 7.0.en.srt [en] (外挂)"}));
  EXPECT_EQ(listed("audio_tracks"), (Lines{"audio_off 关闭", "*audio_1 [jpn]", "audio_2 [chi]"}));

  EXPECT_TRUE(playback_parts.menu.click("subtitle_2"));
  EXPECT_EQ(shown(TrackKind::Subtitle), 2);
  EXPECT_TRUE(playback_parts.menu.click("audio_2"));
  EXPECT_EQ(shown(TrackKind::Audio), 2);
  EXPECT_EQ(listed("audio_tracks"), (Lines{"audio_off 关闭", "audio_1 [jpn]", "*audio_2 [chi]"}));
  EXPECT_TRUE(playback_parts.menu.click("subtitle_off"));
  EXPECT_EQ(shown(TrackKind::Subtitle), 0);
  EXPECT_EQ(listed("subtitles").front(), "*subtitle_off 关闭");
  EXPECT_FALSE(playback_parts.menu.click("subtitle_x"));
}

// Episode 0 picks English subtitles and Chinese sound. Episode 1 lists them at other places (en
// subtitle 1, chi sound 1), so follow selects ids 1 and 1 instead of its defaults. Episode 2 has
// no English until a file is added, and a second follow then picks it. Off carries too. Title 13
// keeps its own default. Episode 4 of title 12 afterwards keeps its default as well, since the
// choice went when the other title played.
TEST_F(TrackMenuTest, TheChoiceCarriesToTheNextEpisodesOfTheSameTitleOnly) {
  play_episode(0, {sound(1, "jpn", true), sound(2, "chi"), subtitle(1, "chi", "", false, true),
                   subtitle(2, "en")});
  playback_parts.menu.click("subtitle_2");
  playback_parts.menu.click("audio_2");

  // The next episode lists its tracks in another order.
  play_episode(1, {sound(1, "chi"), sound(2, "jpn", true), subtitle(1, "en"),
                   subtitle(2, "chi", "", false, true)});
  EXPECT_EQ(shown(TrackKind::Subtitle), 1);
  EXPECT_EQ(shown(TrackKind::Audio), 1);

  // An episode whose English subtitle comes as a file of its own, after it opened.
  play_episode(2, {sound(1, "chi", true), subtitle(1, "chi", "", false, true)});
  EXPECT_EQ(shown(TrackKind::Subtitle), 1) << "no English yet: no change";
  player.add_subtitle("http://media.test/qvod/1/9.0.en.srt");
  playback_parts.tracks.follow();
  EXPECT_EQ(shown(TrackKind::Subtitle), 2);

  // Off carries too; a choice made in this episode is the one kept.
  playback_parts.menu.click("subtitle_off");
  play_episode(3, {sound(1, "chi", true), subtitle(1, "en", "", false, true)});
  EXPECT_EQ(shown(TrackKind::Subtitle), 0);

  // Another title keeps its own defaults, and the choice is gone after it.
  play_episode(0, {sound(1, "jpn", true), subtitle(1, "en", "", false, true)}, "13-0-");
  EXPECT_EQ(shown(TrackKind::Subtitle), 1);
  play_episode(4, {sound(1, "jpn", true), subtitle(1, "en", "", false, true)});
  EXPECT_EQ(shown(TrackKind::Subtitle), 1);
}

}  // namespace
}  // namespace morvel
