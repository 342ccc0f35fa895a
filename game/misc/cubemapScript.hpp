#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Keeps scenery (a backdrop, falling snow) travelling with the player: its z
// stays 350 world units behind `Player`; x and y are its own.
class cubemapScript : public Behaviour {
 public:
  RF_TYPE_NAME(cubemapScript)
  static constexpr float kBehind = 350.0f;  // world units

  ObjRef Player;

  void onFrameStep() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace rf
