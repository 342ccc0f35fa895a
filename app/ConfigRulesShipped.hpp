#pragma once
#include "engine/config/ConfigRules.hpp"

namespace rf {

// Every key the game reads from roadflick.toml, with the values it accepts.
// A key missing here is reported as unknown when a file sets it.
ConfigRules gameConfigRules();

}  // namespace rf
