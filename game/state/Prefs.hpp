#pragma once
#include <cstdint>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "game/state/PrefKeys.hpp"

namespace rf {

class World;

// The world's preference store. A world without one (a bare test world) gets a
// store kept in memory for the rest of the program, so the game never stops on it.
PrefStore& prefsOf(World& world);

int32_t readPref(World& world, keys::IntKey key);
float readPref(World& world, keys::FloatKey key);
std::string readPref(World& world, keys::StringKey key);
void writePref(World& world, keys::IntKey key, int32_t value);
void writePref(World& world, keys::FloatKey key, float value);
void writePref(World& world, keys::StringKey key, const std::string& value);

}  // namespace rf
