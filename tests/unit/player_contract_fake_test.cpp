/*
 * Runs the shared PlayerContract typed suite against FakePlayer, through a driver that hands the
 * contract a player, a set of media addresses and a way to wait. The constructor seeds the fake's
 * media table, keyed by address. Three playable entries get a sound track, and the subtitled one
 * also gets a subtitle track. Three more entries fail to open, each with its own OpenFailure. The
 * missing, unreachable and served-subtitle addresses are never seeded.
 */
#include <functional>

#include "tests/contract/player_contract.h"
#include "tests/fakes/fake_player.h"

namespace morvel::testing {
namespace {

// The fake with the same items the real player's run gets from files and a
// server; engine time passes a second per step.
FakePlayer::Media failing(OpenFailure why) {
  FakePlayer::Media m;
  m.failure = why;
  return m;
}

class FakePlayerDriver {
public:
  FakePlayerDriver() {
    const MediaTrack sound{1, TrackKind::Audio, "", "", false, true};
    player_.media[clip()].tracks = {sound};
    player_.media[served()].tracks = {sound};
    player_.media[subtitled()].tracks = {sound,
                                         MediaTrack{1, TrackKind::Subtitle, "zh", "", true, true}};
    player_.media[empty()] = failing(OpenFailure::Empty);
    player_.media[not_media()] = failing(OpenFailure::NotMedia);
    player_.media[not_found()] = failing(OpenFailure::NotFound);
  }
  bool ready() const { return true; }
  Player& player() { return player_; }
  bool wait(const std::function<bool()>& done) {
    // The 100-step bound makes a condition that never comes true fail the contract instead of
    // hanging. The check after the loop counts the effect of the last run step.
    for (int step = 0; step < 100; ++step) {
      if (done()) return true;
      player_.run(1);
    }
    return done();
  }
  std::string clip() const { return "/media/clip.mp4"; }
  std::string served() const { return "http://127.0.0.1:8000/media/clip.mp4"; }
  std::string missing() const { return "/media/missing.mp4"; }
  std::string empty() const { return "/media/empty.mp4"; }
  std::string not_media() const { return "/media/not-media.mp4"; }
  std::string not_found() const { return "http://127.0.0.1:8000/none.mp4"; }
  std::string unreachable() const { return "http://127.0.0.1:1/clip.mp4"; }
  std::string subtitled() const { return "/media/subtitled.mp4"; }
  std::string served_subtitle() const { return "http://127.0.0.1:8000/media/clip.en.srt"; }

private:
  FakePlayer player_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, PlayerContract, FakePlayerDriver);

}  // namespace
}  // namespace morvel::testing
