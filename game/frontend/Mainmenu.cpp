#include "game/frontend/Mainmenu.hpp"

#include "engine/core/StaticState.hpp"

namespace rf {

int Mainmenu::lvlnumber = 0;
int Mainmenu::OnDisplayCar = 0;
int Mainmenu::LastselectedCar = 0;
Ref<Mainmenu> Mainmenu::instance;
bool Mainmenu::iswvforcoins = false;
bool Mainmenu::iswvforlvlskip = false;
bool Mainmenu::iswvforcar2 = false;

namespace {

// Registered with the definitions, so whatever links the fields also resets them.
const bool registered = [] {
  StaticState::add("Mainmenu.lvlnumber", Mainmenu::lvlnumber);
  StaticState::add("Mainmenu.OnDisplayCar", Mainmenu::OnDisplayCar);
  StaticState::add("Mainmenu.LastselectedCar", Mainmenu::LastselectedCar);
  StaticState::add("Mainmenu.iswvforcoins", Mainmenu::iswvforcoins);
  StaticState::add("Mainmenu.iswvforlvlskip", Mainmenu::iswvforlvlskip);
  StaticState::add("Mainmenu.iswvforcar2", Mainmenu::iswvforcar2);
  StaticState::addReset([] { Mainmenu::instance = nullptr; });
  return true;
}();

}  // namespace

Mainmenu::Mainmenu() { exposeProfileHandlers(); }

}  // namespace rf
