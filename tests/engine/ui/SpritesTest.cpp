// The sprite names images use: two built in, the rest registered with a shape.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Sprites.hpp"

namespace rf {
namespace {

TEST(SpriteSet, BuiltInsComeFirstAndRegisteredNamesFollowInOrder) {
  SpriteSet set;
  // The two built-ins are present in a new set, so the first added name gets id 2 and later ones
  // count up. An unknown name gives -1.
  EXPECT_EQ(set.idOf(""), SpriteSet::kRect);
  EXPECT_EQ(set.idOf("round"), SpriteSet::kRound);
  EXPECT_EQ(set.idOf("star"), -1);
  EXPECT_EQ(set.add("star", "return vec2(sdStar(p, 0.9, 0.5), 1.0);"), 2);
  EXPECT_EQ(set.add("coin", "return vec2(sdCircle(p, 0.9), 1.0);"), 3);
  EXPECT_EQ(set.idOf("star"), 2);
  EXPECT_EQ(set.idOf("Star"), -1) << "names are matched exactly";
  EXPECT_NE(set.shapeOf(2).find("sdStar"), std::string::npos);
}

TEST(SpriteSet, AddingANameAgainReplacesItsShapeAndKeepsItsId) {
  SpriteSet set;
  const int id = set.add("lock", "return vec2(1.0);");
  EXPECT_EQ(set.add("lock", "return vec2(sdCircle(p, 0.5), 1.0);"), id);
  // Two built-ins plus one added name; a second entry for "lock" would make it 4.
  EXPECT_EQ(set.size(), 3);
  EXPECT_NE(set.shapeOf(id).find("sdCircle"), std::string::npos);
}

TEST(SpriteSet, APatternKeepsItsPeriodAndAShapeReplacedKeepsOnlyItsNew) {
  SpriteSet set;
  struct Case {
    float tile, kept;
  };
  // Just a finite, positive period is kept; zero, negative, NaN and infinite ones are stored as 0,
  // meaning no repeat. The cases share one name, so each also replaces the one before.
  const Case cases[] = {{1.25f, 1.25f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {std::nanf(""), 0.0f}, {INFINITY, 0.0f}};
  for (const Case& c : cases) {
    const int id = set.add("stripes", "return vec2(1.0);", c.tile);
    EXPECT_EQ(set.tileOf(id), c.kept) << c.tile;
  }
  const int id = set.add("stripes", "return vec2(abs(fract(p.x) - 0.5) - 0.2, 1.0);", 1.0f);
  // Leaving out the period resets it to 0 instead of keeping the old 1.
  EXPECT_EQ(set.add("stripes", "return vec2(sdCircle(p, 0.5), 1.0);"), id);
  EXPECT_EQ(set.tileOf(id), 0.0f) << "a shape drawn once in place of the pattern";
  EXPECT_EQ(set.tileOf(SpriteSet::kRound), 0.0f);
  EXPECT_EQ(set.tileOf(99), 0.0f);
}

TEST(SpriteSet, RefusesEmptyNamesAndMoreSpritesThanTheRendererCanKey) {
  SpriteSet set;
  EXPECT_EQ(set.add("", "return vec2(0.0);"), -1);
  while (set.size() < SpriteSet::kMaxSprites) ASSERT_GE(set.add("s" + std::to_string(set.size()), "x"), 0);
  // The loop has filled the set, built-ins included. A refused name must leave no entry behind, so
  // looking it up still gives -1.
  EXPECT_EQ(set.add("one too many", "x"), -1);
  EXPECT_EQ(set.idOf("one too many"), -1);
  EXPECT_EQ(set.shapeOf(-1), set.shapeOf(SpriteSet::kRect)) << "an unknown id draws as a plain square";
}

}  // namespace
}  // namespace rf
