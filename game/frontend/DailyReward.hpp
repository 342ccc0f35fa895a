#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Ten daily rewards claimed one after another. Slot "dr" waits behind its own
// countdown, kept with the device clock through TimeManager; a later calendar
// day makes it claimable at once. The arrays hold one entry per slot.
class DailyReward : public Behaviour {
 public:
  RF_TYPE_NAME(DailyReward)
  DailyReward();

  // Per slot: the countdown object (child 0 is its text), the claim button and
  // the three marks: claimed, claimable now, not yet claimable.
  std::vector<ObjRef> timer;
  std::vector<Ref<Button>> dailyRewardButton;
  std::vector<ObjRef> alreadyClaimed, doClaim, futureclaim;
  // Per slot, the countdown length.
  std::vector<int> hours, minutes, seconds;
  // Shown while the device clock reads a date before the one the countdown began on.
  ObjRef clockBehindNotice;
  int RewardToEarn = 1;
  int counter = 0;

  bool _timerComplete = false;
  bool _timerIsReady = false;
  int _startTime = 0;      // seconds since midnight
  int _endTime = 0;        // seconds of the countdown
  int _remainingTime = 0;  // seconds
  float _timerCounter = 0.0f;
  float _value = 1.0f;

  void onStarted() override;
  void onFrameStep() override;

  void rewardClicked();
  void disableButton();
  void enableButton();
  Sequence CheckTime();
  void updateTime();
  void _configTimerSettings();
  void setProgressWhereWeLeftOff();
  void DisplayTime();
  void claimReward(int x);
  void validateTime();

  int slotCount() const { return static_cast<int>(dailyRewardButton.size()); }
  void reflect(FieldVisitor& v) override;

 private:
  enum class Look { Claimed, Waiting, Claimable, Later };
  void setLook(int slot, Look look);
  void startCountdownNow();
  void showClockBehind(bool behind);
  int lengthOf(int slot) const;
};

}  // namespace rf
