#pragma once
#include "engine/core/Math.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

// A sky for the scene: the gradient behind everything and the fog that fades
// the road into it. Fog matches the horizon so far geometry melts into the sky.
struct SkyMaterial {
  Vec3 top{0.25f, 0.45f, 0.85f};
  Vec3 horizon{0.75f, 0.85f, 0.95f};
  Vec3 fog{0.75f, 0.85f, 0.95f};
  float fogStart = 80.0f;  // world units from the camera
  float fogEnd = 400.0f;
  Vec3 sunDisc{0.0f};  // black: no disc (overcast)
  Vec3 sunGlow{0.0f};
  float sunSize = 3.0f;  // degrees across
  Vec3 hazeColor{1.0f};
  float haze = 0.0f;
  bool lightsOn = false;  // dusk: lamps, lit windows and headlight pools

  void applyTo(RenderSettings& settings) const {
    settings.skyTop = top;
    settings.skyHorizon = horizon;
    settings.fogColor = fog;
    settings.fogStart = fogStart;
    settings.fogEnd = fogEnd;
    settings.sunDisc = sunDisc;
    settings.sunGlow = sunGlow;
    settings.sunSize = sunSize;
    settings.hazeColor = hazeColor;
    settings.haze = haze;
    settings.lightsOn = lightsOn;
  }
};

}  // namespace rf
