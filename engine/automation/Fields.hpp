#pragma once
#include <string>
#include <string_view>

#include "engine/automation/Script.hpp"

namespace rf {

class Behaviour;
class World;

// The running instance of a behaviour type (its RF_TYPE_NAME): the first
// enabled one on an object active in the scene, else the first on an active
// object (a behaviour the game switched off is still there to inspect and set).
Behaviour* findRunning(const World& world, std::string_view typeName);

struct SetResult {
  bool found = false;  // a field of that name exists
  std::string error;   // why the value does not fit it, empty when it was set
};

// Sets a number or flag field by name: a cross-scene static ("Mainmenu.lvlnumber")
// or a field that a behaviour reflects ("maxSpeed"). `shownName` names it in errors.
SetResult setStaticField(std::string_view name, const FieldValue& value);
SetResult setBehaviourField(Behaviour& behaviour, std::string_view name, const FieldValue& value,
                            std::string_view shownName);

}  // namespace rf
