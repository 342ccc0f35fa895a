#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "game/road/SkyMaterial.hpp"

namespace rf {

// What one road environment brings to the race scene: its segment templates
// (plain sets served in runs, then a feature), its sky and its sun.
struct EnvironmentContent {
  std::vector<std::vector<Template>> plainSets;  // the city has one set and no features
  std::vector<Template> features;
  SkyMaterial sky;
  Vec3 sunColour{1.0f};
  float sunIntensity = 0.5f;
  Vec3 sunEuler{50.0f, -30.0f, 0.0f};  // the light shines along the object's forward
};

EnvironmentContent desertEnvironment();
EnvironmentContent snowEnvironment();
EnvironmentContent cityEnvironment();

}  // namespace rf
