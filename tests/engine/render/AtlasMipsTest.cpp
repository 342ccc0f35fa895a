/*
 * Checks the smaller levels that AtlasMips derives from a square one-byte-per-pixel atlas, and the
 * row ranges update() reports as changed in each level. The expected bytes are worked out by hand
 * from small atlases.
 */
#include <gtest/gtest.h>

#include "engine/render/AtlasMips.hpp"

namespace rf {
namespace {

std::vector<uint8_t> atlas4x4() {
  return {10, 20, 30,  40,   //
          50, 60, 70,  80,   //
          0,  0,  255, 255,  //
          1,  2,  255, 254};
}

TEST(AtlasMips, EachLevelIsTheRoundedBoxAverageOfTheOneAbove) {
  AtlasMips mips(4);
  ASSERT_EQ(mips.levelCount(), 3);
  mips.update(atlas4x4(), 0, 4);
  // The first value is (10+20+50+60)/4 = 35; the last is (255+255+255+254+2)/4, which rounds to
  // 255.
  EXPECT_EQ(mips.level(1), (std::vector<uint8_t>{35, 55, 1, 255}));  // 0+0+1+2 = 3 rounds to 1
  EXPECT_EQ(mips.level(2), (std::vector<uint8_t>{87}));              // (35+55+1+255+2)/4
}

TEST(AtlasMips, ChangedRowsReachOnlyTheRowsBelowThemInEachLevel) {
  AtlasMips mips(8);
  std::vector<uint8_t> base(64, 100);
  mips.update(base, 0, 8);
  for (int x = 0; x < 8; ++x) base[5 * 8 + x] = 200;  // row 5 only
  const auto rows = mips.update(base, 5, 6);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].begin, 2);  // level 1 row 2 reads base rows 4 and 5
  EXPECT_EQ(rows[0].end, 3);
  EXPECT_EQ(rows[1].begin, 1);
  EXPECT_EQ(rows[1].end, 2);
  EXPECT_EQ(rows[2].begin, 0);
  EXPECT_EQ(rows[2].end, 1);
  // Two base pixels of 100 and two of 200 average to 150.
  EXPECT_EQ(mips.level(1)[2 * 4], 150);
  EXPECT_EQ(mips.level(1)[1 * 4], 100) << "rows above keep their values";
  // (100+100+125+125)/4 is 112.5 and rounds up to 113.
  EXPECT_EQ(mips.level(3)[0], 113);  // level 2 holds rows of 100 and 125
}

TEST(AtlasMips, AnEmptyOrOutOfRangeUpdateTouchesNothingOutsideTheAtlas) {
  AtlasMips mips(4);
  for (const auto& r : mips.update(atlas4x4(), 3, 3)) EXPECT_EQ(r.begin, r.end);
  for (const auto& r : mips.update(atlas4x4(), 6, 2)) EXPECT_EQ(r.begin, r.end);
  const auto all = mips.update(atlas4x4(), -5, 99);  // clamped to the atlas
  EXPECT_EQ(all[0].begin, 0);
  EXPECT_EQ(all[0].end, 2);
  EXPECT_EQ(mips.level(2), (std::vector<uint8_t>{87}));
}

}  // namespace
}  // namespace rf
