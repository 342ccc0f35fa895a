#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Tells the player that the fuel or the time is running low: the gauge's fill
// and the clock's digits take the warning colour, and where the HUD has alarm
// icons (the colour-blind-safe look) they blink beside them. Presentation
// only: it reads the gauge and the clock and changes nothing else.
class HudWarnings : public Behaviour {
 public:
  RF_TYPE_NAME(HudWarnings)
  static constexpr float kLowFuel = 0.25f;     // of a full tank
  static constexpr float kLowTime = 10.0f;     // seconds left
  static constexpr float kBlinkPeriod = 0.8f;  // seconds of real time, lit for the first 60 %

  Ref<Image> fuelFill;
  Ref<Text> clockText;
  ObjRef fuelAlarm, clockAlarm;  // may be empty
  Vec4 fuelColour{1.0f}, clockColour{1.0f}, warningColour{1.0f, 0.2f, 0.15f, 1.0f};

  void onAfterUpdate() override;
  bool fuelLow() const { return fuelLow_; }
  bool timeLow() const { return timeLow_; }

 private:
  void showAlarm(GameObject* alarm, bool low);
  bool fuelLow_ = false, timeLow_ = false;
  float blink_ = 0.0f;
};

// Keeps a pattern drawn over a filled bar as full as the bar: the pattern is
// a second image over the fill, so the bar's own image stays as it was.
class FillPattern : public Behaviour {
 public:
  RF_TYPE_NAME(FillPattern)
  Ref<Image> source, pattern;
  void onAfterUpdate() override;
};

}  // namespace rf
