#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// The time-mode countdown. It counts in every frame in which its object is
// active and time runs; the race scene keeps it on the always-shown clock
// display so it starts with the scene, before the manager's first check.
class Nib_Timer : public Behaviour {
 public:
  RF_TYPE_NAME(Nib_Timer)

  static float Count;          // seconds left; may dip just below 0 as time runs out
  static bool startcountdown;  // the clock runs (time mode only)
  static Ref<Nib_Timer> instance;

  Ref<Text> timer;
  std::vector<float> LevelTime;  // seconds per level, entry L - 1 for level L

  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

 private:
  void show();
  int abc = 0;  // whole seconds left, as shown
};

}  // namespace rf
