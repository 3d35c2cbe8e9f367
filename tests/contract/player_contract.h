#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ports/player.h"
#include "tests/fakes/player_state_names.h"
#include "media/playback_tracker.h"

namespace morvel::testing {

// What the program relies on from any player, checked against the real
// adapter and against the fake the unit tests use, so that the fake behaves
// as the engine does where the playback logic depends on it.
//
// A driver provides: ready() (false skips: the tools to make media are
// missing), player(), wait(condition) (lets engine time pass until the
// condition holds; false at its deadline), and the items: clip() (a local
// clip of 6 s), served() (the same clip from a server honouring ranges),
// missing(), empty(), not_media() (local paths), not_found() (an address the
// server answers 404), unreachable() (an address nobody answers),
// slow_served() (a clip of 60 s from that server, sent little faster than it
// plays) and server_down()/server_up() (the server goes away and comes back).
// subtitled() (a local clip with sound and "NAME.zh.srt" beside it) and
// served_subtitle() (an .srt file from the server, its name ending ".en.srt").
template <class Driver>
class PlayerContract : public ::testing::Test {
protected:
  void SetUp() override {
    if (!d.ready()) GTEST_SKIP() << "no media to play";
  }

  Player& p() { return d.player(); }
  bool wait_state(PlayerState state) {
    return d.wait([&] { return p().state() == state; });
  }
  void play(const std::string& url) {
    p().set_url(url);
    p().play();
  }

  Driver d;
};

TYPED_TEST_SUITE_P(PlayerContract);

TYPED_TEST_P(PlayerContract, TheEndRestsOnTheLastPictureAndPlayStartsOver) {
  Player& p = this->p();
  const std::string clip = this->d.clip();
  std::vector<PlayerState> reported;  // the states the player reported as they came
  p.on_state_change([&] { reported.push_back(p.state()); });
  this->play(clip);
  EXPECT_EQ(p.state(), PlayerState::Preparing);
  EXPECT_TRUE(reported.empty()) << "a call made to the player is not reported";
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), PlayerState::Playing) << "playback that starts is reported at once";
  EXPECT_EQ(p.duration(), 6);
  EXPECT_EQ(p.progress(), 1000) << "a local file is all there";
  EXPECT_TRUE(p.seekable());
  EXPECT_EQ(p.open_failure(), OpenFailure::None);
  EXPECT_TRUE(this->d.wait([&] { return p.bitrate() > 0; }));

  ASSERT_TRUE(this->wait_state(PlayerState::Ended));
  EXPECT_EQ(reported.back(), PlayerState::Ended);
  EXPECT_GE(p.position(), p.duration() - 1) << "the position stays at the end";
  EXPECT_EQ(p.duration(), 6);
  EXPECT_EQ(p.url(), clip);

  p.play();
  ASSERT_TRUE(this->wait_state(PlayerState::Playing)) << "play at the end plays";
  EXPECT_LT(p.position(), 4) << "from the start";
}

TYPED_TEST_P(PlayerContract, AnAddressOpensWithAnEmptyCacheEveryTime) {
  Player& p = this->p();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    this->play(this->d.served());
    EXPECT_EQ(p.state(), PlayerState::Connecting);
    EXPECT_EQ(p.progress(), 0) << "nothing is held when the open begins";
    ASSERT_TRUE(this->wait_state(PlayerState::Playing));
    EXPECT_TRUE(p.seekable()) << "the server answers range requests";
    EXPECT_TRUE(this->d.wait([&] { return p.progress() > 0; }));
    p.stop();
    ASSERT_TRUE(this->wait_state(PlayerState::Stopped));
  }
}

TYPED_TEST_P(PlayerContract, AStopFollowedAtOnceByAPlayPlays) {
  Player& p = this->p();
  const std::string clip = this->d.clip();
  this->play(clip);
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));

  // What leaving and re-entering the player view does with the loaded item.
  p.stop();
  EXPECT_EQ(p.state(), PlayerState::Stopping);
  p.set_url(clip);
  p.play();
  PlayerState state = PlayerState::Idle;
  ASSERT_TRUE(this->d.wait([&] {
    state = p.state();
    return state == PlayerState::Playing || state == PlayerState::Stopped || state == PlayerState::Idle;
  }));
  EXPECT_EQ(state, PlayerState::Playing);

  p.stop();
  ASSERT_TRUE(this->wait_state(PlayerState::Stopped));
  EXPECT_EQ(p.position(), 0);
  EXPECT_EQ(p.duration(), 0);
  EXPECT_EQ(p.url(), clip) << "the address stays for the next play";
}

TYPED_TEST_P(PlayerContract, AFailedOpenFallsBackToIdleAndSaysWhy) {
  Player& p = this->p();
  const std::pair<std::string, OpenFailure> cases[] = {
      {this->d.missing(), OpenFailure::Missing},
      {this->d.empty(), OpenFailure::Empty},
      {this->d.not_media(), OpenFailure::NotMedia},
      {this->d.not_found(), OpenFailure::NotFound},
      {this->d.unreachable(), OpenFailure::Unreachable},
  };
  for (const auto& [address, why] : cases) {
    SCOPED_TRACE(address);
    const int failed = p.failed_opens();
    this->play(address);
    EXPECT_NE(p.state(), PlayerState::Idle) << "opening";
    ASSERT_TRUE(this->wait_state(PlayerState::Idle));
    EXPECT_EQ(p.open_failure(), why);
    EXPECT_EQ(p.failed_opens(), failed + 1);
    EXPECT_EQ(p.position(), 0);
    EXPECT_EQ(p.duration(), 0);
    EXPECT_EQ(p.progress(), 0);
    EXPECT_EQ(p.url(), address);
  }
  this->play(this->d.clip());
  ASSERT_TRUE(this->wait_state(PlayerState::Playing)) << "a good file still plays";
  EXPECT_EQ(p.open_failure(), OpenFailure::None);
}

// A network item whose server goes away mid-way has not ended: it rests at 8
// where it stopped, a play while the server is away leaves it so (no failed
// open to tell), and once the server is back a play goes on from there.
TYPED_TEST_P(PlayerContract, ALostConnectionKeepsThePositionAndAPlayGoesOnFromThere) {
  Player& p = this->p();
  this->play(this->d.slow_served());
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  ASSERT_TRUE(this->d.wait([&] { return p.position() >= 3; }));
  const int failed = p.failed_opens();
  this->d.server_down();
  ASSERT_TRUE(this->d.wait([&] { return p.state() == PlayerState::Reconnecting; }))
      << "state " << p.state() << " at " << p.position();
  const int lost_at = p.position();
  EXPECT_GE(lost_at, 3);
  EXPECT_EQ(p.duration(), 60);
  EXPECT_EQ(p.url(), this->d.slow_served());

  p.play();
  EXPECT_EQ(p.state(), PlayerState::Connecting);
  ASSERT_TRUE(this->d.wait([&] { return p.state() != PlayerState::Connecting; }));
  EXPECT_EQ(p.state(), PlayerState::Reconnecting) << "the server is still away";
  EXPECT_EQ(p.position(), lost_at);
  EXPECT_EQ(p.failed_opens(), failed);

  this->d.server_up();
  p.play();
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  EXPECT_GE(p.position(), lost_at - 1) << "not from the start";
  EXPECT_LE(p.position(), lost_at + 5);
  p.stop();
  ASSERT_TRUE(this->wait_state(PlayerState::Stopped));
  EXPECT_EQ(p.position(), 0);
}

// The selected track of a kind, 0 for none.
inline int selected(const std::vector<MediaTrack>& tracks, TrackKind kind) {
  for (const MediaTrack& t : tracks) {
    if (t.kind == kind && t.selected) return t.id;
  }
  return 0;
}

inline std::vector<MediaTrack> of_kind(const std::vector<MediaTrack>& tracks, TrackKind kind) {
  std::vector<MediaTrack> found;
  for (const MediaTrack& t : tracks) {
    if (t.kind == kind) found.push_back(t);
  }
  return found;
}

TYPED_TEST_P(PlayerContract, ASubtitleFileBesideALocalClipIsShownAndTracksCanBeChosen) {
  Player& p = this->p();
  this->play(this->d.subtitled());
  EXPECT_TRUE(p.tracks().empty()) << "nothing is known while the item opens";
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  const auto subtitles = of_kind(p.tracks(), TrackKind::Subtitle);
  ASSERT_EQ(subtitles.size(), 1u);
  const MediaTrack& sub = subtitles[0];
  EXPECT_TRUE(sub.external);
  EXPECT_EQ(sub.language, "zh");
  EXPECT_NE(sub.id, 0);
  EXPECT_EQ(selected(p.tracks(), TrackKind::Subtitle), sub.id) << "a file beside the video shows";
  const int sound = selected(p.tracks(), TrackKind::Audio);
  EXPECT_NE(sound, 0) << "the sound track plays";

  const struct {
    TrackKind kind;
    int id;
    int then_selected;
  } choices[] = {
      {TrackKind::Subtitle, 0, 0},            // off
      {TrackKind::Subtitle, sub.id, sub.id},  // on again
      {TrackKind::Subtitle, 99, sub.id},      // no such track: nothing changes
      {TrackKind::Audio, 0, 0},
      {TrackKind::Audio, sound, sound},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.id);
    p.select_track(c.kind, c.id);
    EXPECT_TRUE(this->d.wait([&] { return selected(p.tracks(), c.kind) == c.then_selected; }));
  }
  p.stop();
  ASSERT_TRUE(this->wait_state(PlayerState::Stopped));
  EXPECT_TRUE(p.tracks().empty());
}

TYPED_TEST_P(PlayerContract, ASubtitleAddedWhileAnAddressOpensShowsOnceItHasOpened) {
  Player& p = this->p();
  this->play(this->d.served());
  p.add_subtitle(this->d.served_subtitle());
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  auto subtitles = of_kind(p.tracks(), TrackKind::Subtitle);
  ASSERT_EQ(subtitles.size(), 1u);
  EXPECT_TRUE(subtitles[0].external);
  EXPECT_EQ(subtitles[0].language, "en");
  EXPECT_EQ(selected(p.tracks(), TrackKind::Subtitle), subtitles[0].id);

  // One more once it plays: listed, the first one stays shown.
  p.add_subtitle(this->d.served_subtitle());
  ASSERT_TRUE(this->d.wait([&] { return of_kind(p.tracks(), TrackKind::Subtitle).size() == 2; }));
  EXPECT_EQ(selected(p.tracks(), TrackKind::Subtitle), subtitles[0].id);

  // Another item forgets them.
  this->play(this->d.clip());
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  EXPECT_TRUE(of_kind(p.tracks(), TrackKind::Subtitle).empty());
}

// The desktop's remote controls: a seek to a fraction of a second lands
// there (whole seconds agree with it), and the speed stays from item to item.
TYPED_TEST_P(PlayerContract, AFineSeekLandsWithinTheSecondAndTheRateStays) {
  Player& p = this->p();
  EXPECT_EQ(p.position_us(), 0) << "nothing open";
  this->play(this->d.clip());
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  p.pause();
  ASSERT_TRUE(this->wait_state(PlayerState::Paused));
  p.set_position_us(2500000);
  ASSERT_TRUE(this->d.wait([&] { return p.position_us() >= 2400000; }));
  EXPECT_LT(p.position_us(), 3000000);
  EXPECT_EQ(p.position(), 2);

  p.set_rate(1.5);
  EXPECT_DOUBLE_EQ(p.rate(), 1.5);
  p.stop();
  this->play(this->d.clip());
  ASSERT_TRUE(this->wait_state(PlayerState::Playing));
  EXPECT_DOUBLE_EQ(p.rate(), 1.5);
  p.set_rate(1.0);
}

REGISTER_TYPED_TEST_SUITE_P(PlayerContract, TheEndRestsOnTheLastPictureAndPlayStartsOver,
                            ALostConnectionKeepsThePositionAndAPlayGoesOnFromThere,
                            ASubtitleFileBesideALocalClipIsShownAndTracksCanBeChosen,
                            ASubtitleAddedWhileAnAddressOpensShowsOnceItHasOpened,
                            AnAddressOpensWithAnEmptyCacheEveryTime,
                            AStopFollowedAtOnceByAPlayPlays,
                            AFailedOpenFallsBackToIdleAndSaysWhy,
                            AFineSeekLandsWithinTheSecondAndTheRateStays);

}  // namespace morvel::testing
