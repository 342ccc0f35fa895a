// The race holds three tracks to pick from but composes only the one it
// plays, and that one is complete before it is first heard.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/race/RaceMusic.hpp"
#include "content/sounds/Sounds.hpp"
#include "engine/core/GameObject.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace rf::test {
namespace {

size_t composedCount(const std::vector<ClipPtr>& tracks) {
  return static_cast<size_t>(
      std::count_if(tracks.begin(), tracks.end(), [](const ClipPtr& t) { return !t->samples.empty(); }));
}

class RaceMusicInRace : public RaceFixture {};

TEST_F(RaceMusicInRace, OnlyThePickedTrackIsComposedAndItIsWholeWhenHeard) {
  startRace(keys::FreeMode, 0);
  const std::vector<ClipPtr>& tracks = gm().mainclips;
  ASSERT_EQ(tracks.size(), static_cast<size_t>(kMusicTrackCount)) << "the pick is over every track";
  const auto picked = std::find(tracks.begin(), tracks.end(), gm().mainsource->clip);
  ASSERT_NE(picked, tracks.end());
  const int index = static_cast<int>(picked - tracks.begin());

  startDriving();
  seconds(1.1f);
  ASSERT_TRUE(gm().mainsource->isPlaying());
  EXPECT_EQ((*picked)->samples, makeMusicTrack(index)->samples);
  EXPECT_EQ((*picked)->name, musicTrackName(index));
  EXPECT_EQ(composedCount(tracks), 1u) << "the tracks the race did not pick are never composed";
}

TEST(RaceMusic, ComposesTheFirstOfItsTracksAskedForAndNothingElse) {
  RaceMusic music;
  const std::vector<ClipPtr>& tracks = music.tracks();
  const ClipPtr foreign = makeClick();

  music.finish(nullptr);
  music.finish(foreign);
  EXPECT_FALSE(music.started()) << "a clip that is not one of the tracks starts nothing";

  music.compose(tracks[2]);
  music.compose(tracks[0]);
  music.finish(tracks[1]);
  EXPECT_EQ(tracks[2]->samples, makeMusicTrack(2)->samples);
  EXPECT_EQ(composedCount(tracks), 1u);
  for (int i = 0; i < kMusicTrackCount; ++i) EXPECT_EQ(tracks[i]->name, musicTrackName(i));
}

TEST(RaceMusic, SwitchingTheSourceOnCompletesItsTrackBeforeItPlays) {
  World world;
  auto music = std::make_shared<RaceMusic>();
  GameObject& object = world.create("Music");
  object.add<RaceMusicGate>(music);
  auto& source = object.add<AudioSource>();
  source.playOnEnable = true;
  object.setActive(false);
  source.clip = music->tracks()[0];  // picked, nothing composed yet

  object.setActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip->samples, makeMusicTrack(0)->samples);
}

TEST(RaceMusic, ARaceLeftWhileItsTrackIsComposedWaitsForIt) {
  // The composing thread writes into a clip the music owns (sanitizer builds
  // catch a write after it is gone).
  auto music = std::make_unique<RaceMusic>();
  music->compose(music->tracks()[1]);
  music.reset();
}

}  // namespace
}  // namespace rf::test
