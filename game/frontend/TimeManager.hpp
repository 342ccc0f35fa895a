#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Reads the device's local date and time for the daily rewards. One instance
// lives across scene loads; a later one destroys itself.
class TimeManager : public Behaviour {
 public:
  RF_TYPE_NAME(TimeManager)
  TimeManager();

  static Ref<TimeManager> sharedInstance;

  // The last reading: "MM/dd/yyyy" and 24-hour "HH:mm:ss".
  std::string _currentDate;
  std::string _currentTime;

  void onCreated() override;
  void onStarted() override;
  // Waits 1 s of scaled time, then reads the clock.
  Sequence getTime();
  // Reads the clock now.
  void readClock();
  // The date as month * 1000000 + day * 10000 + year; 0 before the first reading.
  int getCurrentDateNow() const;
  const std::string& getCurrentTimeNow() const { return _currentTime; }

  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
