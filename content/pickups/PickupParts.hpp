#pragma once
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf::pickups {

// Small builders shared by the pickup and finish templates.
Material paint(Vec3 rgb, Vec3 emissive = Vec3(0.0f), float alpha = 1.0f);
GameObject& piece(World& w, GameObject& parent, std::string name, Shape shape, Vec3 size, Vec3 at,
                  const Material& m, Vec3 euler = Vec3(0.0f));
// A burst of particles, inactive until a collection shows it.
GameObject& burst(World& w, GameObject& parent, std::string name, ParticleEmitter::Kind kind, Vec4 colour,
                  Vec3 at, Vec3 area);
// A turntable at `at`: it turns about the world's up axis, and what is built
// under the returned node stands upright as usual.
GameObject& turntable(World& w, GameObject& parent, std::string name, Vec3 at);
// A tagged root with a trigger box whose bottom sits `below` under the root.
GameObject& pickupRoot(World& w, std::string name, std::string tag, Vec3 size, float below);

}  // namespace rf::pickups
