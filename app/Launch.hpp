#pragma once
#include <string>

#include "app/CommandLine.hpp"

namespace rf {

class App;

// Applies --race (the menu's hand-over: "Mode", "Env", Mainmenu.lvlnumber,
// Mainmenu.OnDisplayCar) and loads the start scene: the race scene for
// --race, else --scene, else the scene at build index 0. Returns "" or the error.
std::string startScene(App& app, const Options& options);

}  // namespace rf
