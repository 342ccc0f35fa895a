#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The volume settings behaviour of the menu. For now it only applies the
// stored slider volumes to the mixer when the settings commands ask it to.
class Volumecontroller : public Behaviour {
 public:
  RF_TYPE_NAME(Volumecontroller)
  static Ref<Volumecontroller> instance;

  void onStarted() override;
  // Applies "MusicVolpp" and "SoundVolpp" to the mixer.
  void setagain();
};

}  // namespace rf
