/*
 * Plays clips through AudioSource components in a World that has an AudioSystem, and checks
 * playheads, one-shots, gains and audibility. Time moves when a test runs frames of 0.1 s, so an
 * expected playhead is a count of frames times 0.1, scaled by pitch and wrapped at the clip's end
 * when looping. The clips hold zeros, since their length matters here and their sound does not.
 * The fixture covers single sources, and the tests after it build their own world to check the
 * system's lifetime and its focus.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.hpp"
#include "engine/core/GameObject.hpp"

namespace rf {
namespace {

// Makes a silent clip at 100 samples a second, so 0.5 s is 50 samples and one 0.1 s frame covers
// ten.
ClipPtr clipOf(float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 100;
  c->samples.assign(static_cast<size_t>(seconds * 100), 0.0f);
  return c;
}

class Audio : public ::testing::Test {
 protected:
  AudioSource& makeSource(ClipPtr clip, GameObject* parent = nullptr) {
    AudioSource& s = world.create("source", parent).add<AudioSource>();
    s.clip = std::move(clip);
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.1f);
  }
  // Must be declared before audio, whose constructor takes it; members are destroyed in reverse,
  // so the system goes before its world.
  World world;
  AudioSystem audio{world};
};

TEST_F(Audio, NonLoopingClipStopsAtItsEndAndLoopingWraps) {
  AudioSource& once = makeSource(clipOf(0.5f));
  AudioSource& looped = makeSource(clipOf(0.5f));
  looped.loop = true;
  once.play();
  looped.play();
  frames(4);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_NEAR(once.playhead(), 0.4, 1e-5);
  // Seven frames make 0.7 s: past the end of the 0.5 s clip, so the first source stops, and 0.2 s
  // into the second round of the looping one.
  frames(3);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_FALSE(once.audible());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(looped.playhead(), 0.2, 1e-5);
  once.play();  // restarts from the beginning
  EXPECT_TRUE(once.isPlaying());
  EXPECT_EQ(once.playhead(), 0.0);
}

TEST_F(Audio, PlayRestartsAndPitchSpeedsPlayback) {
  AudioSource& s = makeSource(clipOf(10.0f));
  s.play();
  frames(3);
  s.play();
  EXPECT_EQ(s.playhead(), 0.0);
  s.pitch = 2.0f;
  frames(2);
  // Two frames at pitch 2 move the playhead 2 * 0.1 * 2 = 0.4 s.
  EXPECT_NEAR(s.playhead(), 0.4, 1e-5);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, SourceWithoutClipDoesNotPlay) {
  AudioSource& s = makeSource(nullptr);
  s.play();
  EXPECT_FALSE(s.isPlaying());
  s.playOneShot(nullptr);
  EXPECT_TRUE(s.oneShots().empty());
  s.clip = std::make_shared<AudioClip>();  // an empty clip ends at once
  s.play();
  frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Audio, OneShotsOverlapEachOtherAndTheClip) {
  AudioSource& s = makeSource(clipOf(5.0f));
  s.play();
  s.playOneShot(clipOf(0.5f), 0.8f);
  frames(3);
  s.playOneShot(clipOf(0.5f), -1.0f);  // a negative scale is silence, not inversion
  ASSERT_EQ(s.oneShots().size(), 2u);
  EXPECT_NEAR(s.oneShots()[0].playhead, 0.3, 1e-5);
  EXPECT_EQ(s.oneShots()[1].playhead, 0.0);
  EXPECT_EQ(s.oneShots()[1].volume, 0.0f);
  // The first one-shot reaches 0.6 s and is dropped from the list, so index 0 is now the second
  // one, at 0.3 s. The clip runs on beside them for all nine frames.
  frames(3);
  ASSERT_EQ(s.oneShots().size(), 1u);  // the first has ended
  EXPECT_NEAR(s.oneShots()[0].playhead, 0.3, 1e-5);
  frames(3);
  EXPECT_TRUE(s.oneShots().empty());
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.playhead(), 0.9, 1e-5);
}

TEST_F(Audio, PlayOnEnableFollowsItsObject) {
  GameObject* music = nullptr;
  world.build([&] {
    AudioSource& s = makeSource(clipOf(10.0f));
    s.playOnEnable = true;  // set after the component was added, as builders do
    s.loop = true;
    // The source reference ends with the lambda, so the object's address is kept to find the
    // source again after the build.
    music = &s.gameObject();
  });
  AudioSource& s = *music->get<AudioSource>();
  frames(1);
  EXPECT_TRUE(s.isPlaying());
  frames(2);
  music->setActive(false);
  // Hiding and showing the object act at once; no frame runs between either call and its check.
  EXPECT_FALSE(s.isPlaying());
  frames(2);
  music->setActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.playhead(), 0.0);  // each enable starts the clip over
  frames(1);
  EXPECT_NEAR(s.playhead(), 0.1, 1e-5);
}

TEST_F(Audio, SourceStartedInactiveWaitsForItsObject) {
  GameObject& parent = world.create("menu");
  parent.setActive(false);
  // The source's own object is never switched off. It waits because its parent is inactive, and
  // starts when the parent is shown.
  AudioSource& s = makeSource(clipOf(10.0f), &parent);
  s.playOnEnable = true;
  frames(2);
  EXPECT_FALSE(s.isPlaying());
  parent.setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(Audio, InactiveSourceStandsStillAndIsSilent) {
  GameObject& parent = world.create("car");
  AudioSource& s = makeSource(clipOf(10.0f), &parent);
  s.play();
  s.playOneShot(clipOf(1.0f));
  frames(2);
  parent.setActive(false);
  EXPECT_FALSE(s.audible());
  EXPECT_TRUE(s.oneShots().empty());  // a sound effect does not resume minutes later
  s.playOneShot(clipOf(1.0f));
  EXPECT_TRUE(s.oneShots().empty());
  frames(5);
  // Five inactive frames leave the clip at 0.2 s, and it goes on from there once shown. That
  // differs from playOnEnable, which starts the clip over.
  EXPECT_NEAR(s.playhead(), 0.2, 1e-5);
  parent.setActive(true);
  frames(1);
  EXPECT_TRUE(s.audible());
  EXPECT_NEAR(s.playhead(), 0.3, 1e-5);
}

TEST_F(Audio, PausedGameStillAdvancesAudio) {
  AudioSource& s = makeSource(clipOf(10.0f));
  s.play();
  // Audio runs on unscaled time: three frames at scale 0 and two at scale 0.5 still add up to 0.5
  // s.
  world.setTimeScale(0.0f);
  frames(3);
  EXPECT_NEAR(s.playhead(), 0.3, 1e-5);
  world.setTimeScale(0.5f);
  frames(2);
  EXPECT_NEAR(s.playhead(), 0.5, 1e-5);
}

TEST_F(Audio, RegistryFollowsSourcesInAndOut) {
  AudioSource& a = makeSource(clipOf(1.0f));
  AudioSource& b = makeSource(clipOf(1.0f));
  // Sources are listed in the order they were created.
  EXPECT_EQ(audio.sources(), (std::vector<AudioSource*>{&a, &b}));
  world.destroy(a.gameObject());
  frames(1);
  EXPECT_EQ(audio.sources(), std::vector<AudioSource*>{&b});
  audio.mixer().setParameter("SoundVol", -6.0206f);
  b.volume = 0.5f;
  // -6.0206 dB is a gain of 0.5, and the source's volume of 0.5 halves it again to 0.25. This
  // relies on a new source being in the Sound group.
  EXPECT_NEAR(audio.gainOf(b), 0.25f, 1e-5f);
  b.group = AudioMixer::Group::Music;
  b.volume = 3.0f;
  // The volume of 3 is capped at 1, and the Music group is still at 0 dB.
  EXPECT_NEAR(audio.gainOf(b), 1.0f, 1e-5f);
}

TEST(AudioSystemLifetime, JoinsEarlierSourcesAndOutlivesNothing) {
  World world;
  // Created while no AudioSystem exists, so the system's constructor has to find it by itself.
  AudioSource& early = world.create("early").add<AudioSource>();
  {
    AudioSystem audio(world);
    EXPECT_EQ(audio.sources(), std::vector<AudioSource*>{&early});
    EXPECT_EQ(world.service<AudioSystem>(), &audio);
  }
  // The system withdraws its service when destroyed, so the world isn't left with a dangling
  // pointer.
  EXPECT_EQ(world.service<AudioSystem>(), nullptr);
  world.destroy(early.gameObject());  // must not reach the system that is gone
  world.frame(0.1f);
  AudioSystem again(world);
  world.create("late").add<AudioSource>();
  EXPECT_EQ(again.sources().size(), 1u);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// A full-screen video takes the sound: the game's sources hold still and carry on afterwards.
TEST(AudioFocus, OnlyTheFocusAndWhatLiesBelowItAreHeardAndMoveOn) {
  World world;
  AudioSystem audio{world};
  // Both sources share one clip of 1000 / 100 = 10 s; the playhead belongs to the source, not to
  // the clip.
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 100;
  clip->samples.assign(1000, 0.0f);
  AudioSource& game = world.create("game").add<AudioSource>();
  GameObject& video = world.create("video");
  AudioSource& film = world.create("film", &video).add<AudioSource>();
  for (AudioSource* s : {&game, &film}) {
    s->clip = clip;
    s->play();
  }
  world.frame(0.1f);
  audio.setFocus(&video);
  world.frame(0.1f);
  world.frame(0.1f);
  // Both ran for the first frame. The focus then holds the game at 0.1 s while the film, a child
  // of the focused object, gets two more frames.
  EXPECT_NEAR(game.playhead(), 0.1, 1e-5);
  EXPECT_NEAR(film.playhead(), 0.3, 1e-5);
  EXPECT_FALSE(audio.heard(game));
  EXPECT_TRUE(audio.heard(film));
  world.destroy(video);  // a focus that is gone holds nothing
  // The game is heard again after this frame but has not moved during it; the next frame takes it
  // from 0.1 to 0.2 s.
  world.frame(0.1f);
  EXPECT_TRUE(audio.heard(game));
  world.frame(0.1f);
  EXPECT_NEAR(game.playhead(), 0.2, 1e-5);  // on from where it stood
}

}  // namespace
}  // namespace rf
