#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace rf {

// Fills the road ahead of the player with traffic: every `trafficRateValue`
// units of progress one car (one-way, odd levels) or two (two-way, even
// levels), while the live count that the cars keep is below the cap.
class TrafficGenrator : public Behaviour {
 public:
  RF_TYPE_NAME(TrafficGenrator)
  static Ref<TrafficGenrator> _instance;

  std::vector<Template> traffic_Vehicles;  // at least 28: indices 0..27 are drawn
  std::vector<float> traffic_Lane;         // lane centre x by lane index 0..3
  float trafficRateValue = 40.0f;          // world units of player progress between spawn steps
  bool isOneWayTraffic = false;
  bool isTwoWayTraffic = false;
  int carLimitForTraffic = 0;  // live traffic cars, kept by the cars themselves
  int maxActiveCars = 12;

  TrafficGenrator();
  void onStarted() override;
  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;

  void generateOneWayTraffic();
  void generateTwoWayTraffic_one();
  void generateTwoWayTraffic_two();

  // A traffic car entering or leaving the live count.
  void carJoined();
  void carLeft();

 private:
  // The new car, or null when no clear place was found for it.
  GameObject* spawn(int lane, float aheadOfPlayer, bool oncoming);
  bool placeClear(GameObject& car, float reach);

  ObjRef player;
  float trafficRate = 0.0f;  // the z the player must pass for the next spawn step
  int trafficNumber = 0;
  int laneNumber = 0;
  ObjRef trafficCar;  // the oncoming car created last
  // The cars' own tally beside the public count, which a script may overwrite:
  // the check compares this one with the cars.
  int carsJoined = 0;
};

}  // namespace rf
