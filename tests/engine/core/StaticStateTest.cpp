// Cross-scene static fields: registration, reset to start values, and the visitor.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"

namespace rf {
namespace {

// The registry outlives every test, so the fields it refers to are static too.
int gLives = 0, gReplacedFirst = 0, gReplacedSecond = 0;
float gSpeed = 0.0f;
bool gPaused = false;
int gResets = 0;

// Turns what the visitor is shown into text, so a test can compare fields of different types by
// name. Numbers go through std::to_string, which gives a float six decimals: 1.5 becomes
// "1.500000".
class Recorder : public FieldVisitor {
 public:
  std::map<std::string, std::string> seen;
  std::map<std::string, int> times;
  void field(std::string_view n, int& v) override { put(n, std::to_string(v)); }
  void field(std::string_view n, float& v) override { put(n, std::to_string(v)); }
  void field(std::string_view n, bool& v) override { put(n, v ? "true" : "false"); }
  void field(std::string_view n, std::string& v) override { put(n, v); }
  // From here down a fixed word stands for the value, so these entries tell that a field was
  // visited and as which type, not what it held.
  void field(std::string_view n, Vec3&) override { put(n, "vec3"); }
  void field(std::string_view n, Quat&) override { put(n, "quat"); }
  void field(std::string_view n, std::vector<float>&) override { put(n, "floats"); }
  void field(std::string_view n, std::vector<int>&) override { put(n, "ints"); }
  void reference(std::string_view n, GameObject*) override { put(n, "ref"); }
  void references(std::string_view n, const std::vector<GameObject*>&) override { put(n, "refs"); }

 private:
  void put(std::string_view n, std::string v) {
    seen[std::string(n)] = std::move(v);
    // A name visited twice overwrites its text in `seen`, so the duplicate shows up in this count
    // alone.
    ++times[std::string(n)];
  }
};

TEST(StaticFields, ResetGoesBackToStartValuesAndVisitShowsThem) {
  StaticState::add("test.lives", gLives, 3);
  StaticState::add("test.speed", gSpeed, 1.5f);
  StaticState::add("test.paused", gPaused, false);
  StaticState::addReset([] { ++gResets; });
  // Each value differs from its registered start value, so a field that the reset skipped would
  // fail below.
  gLives = 0, gSpeed = 9.0f, gPaused = true;
  // Nothing sets gResets back, so the test compares the change and not the total.
  const int resetsBefore = gResets;
  StaticState::resetAll();
  EXPECT_EQ(gLives, 3);
  EXPECT_EQ(gSpeed, 1.5f);
  EXPECT_FALSE(gPaused);
  EXPECT_EQ(gResets, resetsBefore + 1);

  // 7 is neither the start value 3 nor the 0 set earlier, so reading "7" proves that the visitor
  // sees the live variable.
  gLives = 7;
  Recorder r;
  StaticState::visit(r);
  EXPECT_EQ(r.seen["test.lives"], "7");
  EXPECT_EQ(r.seen["test.paused"], "false");
  EXPECT_EQ(r.seen.count(""), 0u);  // plain resets are not fields
}

TEST(StaticFields, AddingANameAgainReplacesIt) {
  StaticState::add("test.replaced", gReplacedFirst, 1);
  StaticState::add("test.replaced", gReplacedSecond, 5);
  // Both variables leave their start values, so the reset shows which one the name still refers
  // to: the second returns to 5, the first stays at 100.
  gReplacedFirst = 100, gReplacedSecond = 100;
  StaticState::resetAll();
  EXPECT_EQ(gReplacedFirst, 100);
  EXPECT_EQ(gReplacedSecond, 5);
  Recorder r;
  StaticState::visit(r);
  EXPECT_EQ(r.times["test.replaced"], 1);
}

}  // namespace
}  // namespace rf
