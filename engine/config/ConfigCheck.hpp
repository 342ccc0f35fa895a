#pragma once
#include <toml++/toml.h>

#include <string>

#include "engine/config/ConfigRules.hpp"

namespace rf::config_check {

// Removes from a freshly parsed file every key the rules do not know, every
// section that is not a table and every value that does not fit its rule,
// with one warning each naming the file and line. `earlier` is what was loaded
// before: it decides whether the message says the shipped value stays.
void vet(toml::table& parsed, const ConfigRules& rules, const toml::table& earlier);

}  // namespace rf::config_check
