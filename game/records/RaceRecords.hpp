#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// Offers the race's results to the player's records at the finish or the failed page:
// in free mode the distance driven, in the level modes the time or fuel left
// at the finish; in every mode the near-miss cash and the coins of the race.
// Each record that is beaten keeps its date and the race's replay. Does
// nothing where the run keeps no records (a replay being watched).
class RaceRecords : public Behaviour {
 public:
  RF_TYPE_NAME(RaceRecords)
  void onFrameStep() override;
  void onDestroyed() override;

 private:
  void offerAll();
  bool driven_ = false;
  bool offered_ = false;
};

}  // namespace rf
