#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The menu manager. For now only its cross-scene selection lives here: the
// level and car the race is to drive, and the menu's rewarded-video requests.
class Mainmenu : public Behaviour {
 public:
  RF_TYPE_NAME(Mainmenu)

  // Level being played, 1..30 in the level modes; free mode leaves it as it is.
  static int lvlnumber;
  // Car index 0..5 on show in the garage and driven in the race.
  static int OnDisplayCar;
  static int LastselectedCar;
  static Ref<Mainmenu> instance;
  static bool iswvforcoins;
  static bool iswvforlvlskip;
  static bool iswvforcar2;
};

}  // namespace rf
