// The world calls each per-frame step only on the behaviours that have one of their
// own: whatever the mix, the calls must be those of calling every behaviour.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace rf {
namespace {

using Log = std::vector<std::string>;

// Each kind says which steps it has, so the test can work out who should be called.
class Kind : public Behaviour {
 public:
  Kind(Log& log, std::string name, uint8_t steps) : log_(log), name_(std::move(name)), steps_(steps) {}
  uint8_t steps() const { return steps_; }
  const std::string& name() const { return name_; }

 protected:
  void note(const char* step) { log_.push_back(name_ + "." + step); }

 private:
  Log& log_;
  std::string name_;
  uint8_t steps_;
};

class NoSteps : public Kind {
 public:
  NoSteps(Log& log, std::string name) : Kind(log, std::move(name), 0) {}
};
class FrameOnly : public Kind {
 public:
  FrameOnly(Log& log, std::string name, uint8_t steps = Behaviour::kFrameStep)
      : Kind(log, std::move(name), steps) {}
  void onFrameStep() override { note("frame"); }
};
// Inherits its parent's frame step and adds an after-update step.
class FrameAndAfter : public FrameOnly {
 public:
  FrameAndAfter(Log& log, std::string name)
      : FrameOnly(log, std::move(name), Behaviour::kFrameStep | Behaviour::kAfterUpdate) {}
  void onAfterUpdate() override { note("after"); }
};
class PhysicsOnly : public Kind {
 public:
  PhysicsOnly(Log& log, std::string name) : Kind(log, std::move(name), Behaviour::kPhysicsStep) {}
  void onPhysicsStep() override { note("physics"); }
};

class StepLists : public ::testing::Test {
 protected:
  Kind& add(int kind) {
    GameObject& o = world.create("o" + std::to_string(kinds.size()));
    const std::string name = "b" + std::to_string(kinds.size());
    Kind* k = nullptr;
    switch (kind) {
      case 0:
        k = &o.add<NoSteps>(log, name);
        break;
      case 1:
        k = &o.add<FrameOnly>(log, name);
        break;
      case 2:
        k = &o.add<FrameAndAfter>(log, name);
        break;
      default:
        k = &o.add<PhysicsOnly>(log, name);
        break;
    }
    kinds.push_back(k);
    return *k;
  }
  // The plain definition: every live, active, enabled behaviour in creation order,
  // physics steps first, then frame steps, then after-update steps.
  Log expected() const {
    Log out;
    for (auto [step, word] : {std::pair{Behaviour::kPhysicsStep, "physics"},
                              {Behaviour::kFrameStep, "frame"},
                              {Behaviour::kAfterUpdate, "after"}})
      for (const Kind* k : kinds)
        if (k->isActiveAndEnabled() && (k->steps() & step)) out.push_back(k->name() + "." + word);
    return out;
  }

  Log log;
  World world{3};
  std::vector<Kind*> kinds;  // live ones, in creation order
};

TEST_F(StepLists, CallTheStepsOfEveryBehaviourThatHasThemWhateverChanges) {
  Random random(11);
  Kind* dying = nullptr;
  for (int i = 0; i < 12; ++i) add(random.rangeInt(0, 3));
  for (int frame = 0; frame < 120; ++frame) {
    // Reshape between frames: new behaviours, switched off or on, destroyed ones.
    switch (random.rangeInt(0, 4)) {
      case 0:
        add(random.rangeInt(0, 3));
        break;
      case 1: {
        Kind& k = *kinds[random.rangeInt(0, static_cast<int>(kinds.size()) - 1)];
        k.setEnabled(!k.enabled());
        break;
      }
      case 2: {
        GameObject& o = kinds[random.rangeInt(0, static_cast<int>(kinds.size()) - 1)]->gameObject();
        o.setActive(!o.activeSelf());
        break;
      }
      case 3:
        // Destruction waits for the end of the frame: its steps still run this time.
        if (kinds.size() > 4) dying = kinds[random.rangeInt(0, static_cast<int>(kinds.size()) - 1)];
        if (dying) world.destroy(dying->gameObject());
        break;
      default:
        break;
    }
    const Log want = expected();
    log.clear();
    world.frame(Time::kPhysicsStep);  // exactly one physics step
    ASSERT_EQ(log, want) << "frame " << frame;
    if (dying) std::erase(kinds, std::exchange(dying, nullptr));
  }
}

TEST_F(StepLists, ABehaviourWithoutAStepStillHasItsOtherHooks) {
  class Quiet : public Behaviour {
   public:
    int started = 0, disabled = 0;
    void onStarted() override { ++started; }
    void onDisabled() override { ++disabled; }
  };
  Quiet& q = world.create("quiet").add<Quiet>();
  world.frame(Time::kPhysicsStep);
  world.frame(Time::kPhysicsStep);
  q.setEnabled(false);
  EXPECT_EQ(q.started, 1);
  EXPECT_EQ(q.disabled, 1);
  EXPECT_EQ(q.emptySteps(), Behaviour::kFrameStep | Behaviour::kAfterUpdate | Behaviour::kPhysicsStep);
}

}  // namespace
}  // namespace rf
