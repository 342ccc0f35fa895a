#pragma once
#include "engine/core/Behaviour.hpp"

namespace rf {

// The first scene's only behaviour: after 3 s it loads the splash (build index 1).
class AAA : public Behaviour {
 public:
  RF_TYPE_NAME(AAA)
  AAA();
  void onStarted() override;
  void Up();
};

}  // namespace rf
