/*
 * Reads and writes preferences through typed keys. The key's type picks the overload, and a read
 * passes the key's own fallback along, so callers need not repeat it. The store is looked up again
 * on each call.
 */
#include "game/state/Prefs.hpp"

#include "engine/core/World.hpp"

namespace rf {

PrefStore& prefsOf(World& world) {
  if (PrefStore* p = world.service<PrefStore>()) return *p;
  // Static, so worlds without a store share this one and see each other's values.
  static std::unique_ptr<PrefStore> fallback = makeMemoryPrefStore();
  return *fallback;
}

int32_t readPref(World& world, keys::IntKey key) { return prefsOf(world).getInt(key.name, key.fallback); }
float readPref(World& world, keys::FloatKey key) { return prefsOf(world).getFloat(key.name, key.fallback); }
std::string readPref(World& world, keys::StringKey key) {
  return prefsOf(world).getString(key.name, key.fallback);
}
void writePref(World& world, keys::IntKey key, int32_t value) { prefsOf(world).setInt(key.name, value); }
void writePref(World& world, keys::FloatKey key, float value) { prefsOf(world).setFloat(key.name, value); }
void writePref(World& world, keys::StringKey key, const std::string& value) {
  prefsOf(world).setString(key.name, value);
}

}  // namespace rf
