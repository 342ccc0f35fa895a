// The file form of a replay: what goes in comes back bit for bit, and every
// file that is not a whole, matching replay is refused with its reason.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/replay/ReplayFile.hpp"

namespace rf {
namespace {

// The version test spells this number and the next one out as 7 and 8 in the messages it looks
// for, so a change here has to be made there too.
constexpr uint32_t kVersion = 7;

// A replay with every part filled in, its values picked to show up a loss on the way through the
// file. The tests below share it, and the pinned size and checksum of the long race depend on it
// as well.
Replay sample() {
  Replay r;
  r.replayVersion = kVersion;
  r.gameVersion = "1.2.3";
  r.scene = "GPC";
  r.info = {{"mode", "fuel"}, {"env", "city"}, {"level", "12"}};
  r.random.s[0] = 1;
  r.random.s[1] = 0xFFFFFFFFu;
  r.random.s[2] = 42;
  r.random.s[3] = 0x80000000u;
  // Has more digits than a float can hold, so storing it in single precision would fail the exact
  // comparison.
  r.time.gameTime = 12.345678901234;
  r.time.realTime = 99.5;
  r.time.physicsTime = 12.34;
  r.time.frameTime = 1.0f / 60;
  r.time.unscaledFrameTime = 1.0f / 61;
  r.time.timeScale = 0.5f;
  // Larger than 32 bits can count, so a narrower field would cut it off.
  r.time.frameCount = 123456789012ull;
  // Covers each kind of value the test compares: whole numbers, floats and text. The length of 6
  // counts Z, o, two bytes for the accented letter, the zero byte and x; without it the text would
  // end before the zero.
  r.prefs = {{"Mode", int32_t{1}},
             {"coins", int32_t{-5}},
             {"music", -0.0f},
             {"nan", std::numeric_limits<float>::quiet_NaN()},
             {"PlayerName", std::string("Zo\xC3\xAB\0x", 6)}};
  r.statics = {{"Mainmenu.lvlnumber", 12}, {"Speed", 2.5f}, {"GameManagerGP.gamestarted", true}};
  // A window run: frame times that change every frame, with runs of equal ones.
  for (int i = 0; i < 500; ++i) r.frameTimes.push_back(i % 7 == 0 ? 1.0f / 60 : 0.016f + 0.00001f * (i % 13));
  // Frame 0 has one event before the frame and one inside it, which only the flag tells apart. The
  // last event sits in frame 499, the final one of the 500.
  r.events = {{0, true, UiSystem::ButtonAction::Press, "Canvas/HUD/Left"},
              {0, false, UiSystem::ButtonAction::Release, "Canvas/HUD/Left"},
              {240, false, UiSystem::ButtonAction::Click, "Canvas/Page~2/Start"},
              {499, true, UiSystem::ButtonAction::Press, "Canvas/HUD/Left"}};
  return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
  const Replay in = sample();
  const ReplayRead read = decodeReplay(encodeReplay(in), kVersion);
  // Everything after this reads through the optional, so the test has to stop here if decoding
  // failed.
  ASSERT_TRUE(read.replay) << read.error;
  const Replay& out = *read.replay;
  EXPECT_EQ(out.gameVersion, in.gameVersion);
  EXPECT_EQ(out.scene, in.scene);
  EXPECT_EQ(out.info, in.info);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out.random.s[i], in.random.s[i]);
  EXPECT_EQ(out.time.gameTime, in.time.gameTime);
  EXPECT_EQ(out.time.realTime, in.time.realTime);
  EXPECT_EQ(out.time.physicsTime, in.time.physicsTime);
  EXPECT_EQ(out.time.frameTime, in.time.frameTime);
  EXPECT_EQ(out.time.unscaledFrameTime, in.time.unscaledFrameTime);
  EXPECT_EQ(out.time.timeScale, in.time.timeScale);
  EXPECT_EQ(out.time.frameCount, in.time.frameCount);
  ASSERT_EQ(out.prefs.size(), in.prefs.size());
  for (size_t i = 0; i < in.prefs.size(); ++i) {
    EXPECT_EQ(out.prefs[i].key, in.prefs[i].key);
    // Has to stop the test on a mismatch, since std::get below throws when the value holds another
    // type.
    ASSERT_EQ(out.prefs[i].value.index(), in.prefs[i].value.index());
    // A plain comparison would fail for NaN, which never equals itself, and would let -0 come back
    // as 0.
    if (const float* f = std::get_if<float>(&in.prefs[i].value))  // -0 and NaN keep their bits
      EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(out.prefs[i].value)), std::bit_cast<uint32_t>(*f));
    else
      EXPECT_EQ(out.prefs[i].value, in.prefs[i].value);
  }
  EXPECT_EQ(out.statics, in.statics);
  EXPECT_EQ(out.frameTimes, in.frameTimes);
  ASSERT_EQ(out.events.size(), in.events.size());
  for (size_t i = 0; i < in.events.size(); ++i) {
    EXPECT_EQ(out.events[i].frame, in.events[i].frame);
    EXPECT_EQ(out.events[i].beforeFrame, in.events[i].beforeFrame);
    EXPECT_EQ(out.events[i].action, in.events[i].action);
    EXPECT_EQ(out.events[i].button, in.events[i].button);
  }
}

TEST(ReplayFile, AHeadlessRaceOfFixedFramesTakesAFewBytesPerMinute) {
  Replay r = sample();
  // That makes 10800 equal frames. At four bytes each they would take 43200 bytes, so the limit
  // below can be met only if equal lengths are not stored one by one.
  r.frameTimes.assign(60 * 60 * 3, 1.0f / 60);  // three minutes
  EXPECT_LT(encodeReplay(r).size(), 1000u);
}

TEST(ReplayFile, AReplayOfOtherRulesIsRefusedWithBothVersionsNamed) {
  // The file is written under version 7 and read by rules of version 8. The error has to give
  // both, along with the game version that made the file.
  const ReplayRead read = decodeReplay(encodeReplay(sample()), kVersion + 1);
  ASSERT_FALSE(read.replay);
  EXPECT_NE(read.error.find("version 1.2.3"), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("replay version 7"), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("replay version 8"), std::string::npos) << read.error;
}

TEST(ReplayFile, EveryShortenedFileIsRefusedAsCutShortOrDamaged) {
  const std::string whole = encodeReplay(sample());
  // Tries each length from nothing up to one byte less than the whole; the full length is left out
  // because that file is valid. Either reason will do, since a very short piece may not even hold
  // the magic.
  for (size_t n = 0; n < whole.size(); ++n) {
    const ReplayRead read = decodeReplay(std::string_view(whole).substr(0, n), kVersion);
    ASSERT_FALSE(read.replay) << n << " bytes";
    const bool named = read.error.find("cut short") != std::string::npos ||
                       read.error.find("not a replay") != std::string::npos;
    EXPECT_TRUE(named) << n << " bytes: " << read.error;
  }
}

TEST(ReplayFile, DamagedAndForeignFilesAreRefused) {
  const std::string whole = encodeReplay(sample());
  std::string flipped = whole;
  // XOR with a value other than zero always changes the byte, and the length stays right, so the
  // damage has to be found from the contents.
  flipped[flipped.size() - 10] ^= 0x5A;
  std::string longer = whole + "x";
  std::string garbage(4096, '\0');
  // A fixed formula gives the same bytes on every run. The first one is zero, so the garbage
  // cannot begin with the magic.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919u) >> 3);
  // Begins with the right magic, so it cannot be turned away for lacking one.
  std::string fakeHeader = "RFREPLAY" + garbage;
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a replay"},
      {"text", "hello, this is a note\n", "not a replay"},
      {"garbage", garbage, "not a replay"},
      {"garbage after the magic", fakeHeader, ""},
      {"a flipped byte in the body", flipped, "damaged"},
      {"a byte too many", longer, "damaged"},
  };
  for (const auto& c : cases) {
    const ReplayRead read = decodeReplay(c.bytes, kVersion);
    EXPECT_FALSE(read.replay) << c.what;
    EXPECT_FALSE(read.error.empty()) << c.what;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
  }
}

TEST(ReplayFile, AMissingFileIsNamedInItsError) {
  const ReplayRead read = readReplayFile("/nonexistent/dir/race.rfreplay", kVersion);
  ASSERT_FALSE(read.replay);
  EXPECT_NE(read.error.find("/nonexistent/dir/race.rfreplay"), std::string::npos);
}

// The body's length and checksum as the file header gives them: the same
// frames must always make the same file, or older builds could not read it.
std::pair<uint32_t, uint32_t> bodySizeAndChecksum(const std::string& file, size_t versionTextSize) {
  // Skips the magic without its terminating zero, two fields of four bytes, one single byte and
  // the version text. For "1.2.3" that is 8 + 4 + 4 + 1 + 5 = 22, so the size is read at 22 and
  // the checksum at 26.
  const size_t at = sizeof("RFREPLAY") - 1 + 4 + 4 + 1 + versionTextSize;
  const auto u32 = [&](size_t i) {
    uint32_t v = 0;
    // Puts the lowest byte first, whatever the machine's own order. The step through uint8_t keeps
    // bytes above 127 from being sign-extended, and at() throws if the file is too short.
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(static_cast<uint8_t>(file.at(i + b))) << (8 * b);
    return v;
  };
  return {u32(at), u32(at + 4)};
}

TEST(ReplayFile, ALongWindowRaceMakesTheSameFileAsEver) {
  Replay r = sample();
  r.frameTimes.clear();
  // Frame times that change every frame, a stretch of equal ones (a pause) and
  // more changing ones: a little over three minutes at 60 frames a second.
  for (int i = 0; i < 6000; ++i) r.frameTimes.push_back(0.016f + 0.00001f * (i % 13));
  for (int i = 0; i < 3000; ++i) r.frameTimes.push_back(1.0f / 60);
  for (int i = 0; i < 3500; ++i) r.frameTimes.push_back(i % 5 ? 0.0169f : 0.05f);
  // The three stretches make 6000 + 3000 + 3500 = 12500 frames, so this moves the last event to
  // the final one.
  r.events.back().frame = 12499;
  const std::string file = encodeReplay(r);
  const auto [size, sum] = bodySizeAndChecksum(file, r.gameVersion.size());
  // Pinned results of the encoder. A change to how it packs frames moves them, and so does an edit
  // to sample() or to the frame lengths above.
  EXPECT_EQ(size, 37278u);
  EXPECT_EQ(sum, 3628885062u);
  const ReplayRead read = decodeReplay(file, kVersion);
  ASSERT_TRUE(read.replay) << read.error;
  EXPECT_EQ(read.replay->frameTimes, r.frameTimes);
}

}  // namespace
}  // namespace rf
