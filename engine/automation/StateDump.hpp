#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/DumpJson.hpp"
#include "engine/core/Math.hpp"

namespace rf {

class GameObject;
class World;

// A 32-bit float as the shortest decimal that reads back as the same float
// (0.1f is written 0.1, not 0.10000000149011612).
double shortestFloat(float value);
// A float (null when not finite) and a vector, written the way every dump field is.
DumpJson dumpNumber(float value);
DumpJson dumpVec3(Vec3 value);

// What a field that references an object shows: "active", and what the object
// has of "position" (3D objects), "text", "fill", "value" and "interactable".
DumpJson describeObject(const GameObject* object);

// The whole state of the world: scene, time, preferences, statics, the running
// instance of every behaviour type with fields, the game's sections, events,
// platform calls and the diagnostic log. No wall-clock value appears in it.
DumpJson stateDump(const World& world, const DumpSections& gameSections = {});
std::string dumpText(const DumpJson& dump);
// Returns false when the file cannot be written.
bool writeStateDump(const World& world, const std::string& path, const DumpSections& gameSections = {});

}  // namespace rf
