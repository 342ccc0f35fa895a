#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Shows `notice` while the preference store cannot write to the disk (full,
// read-only, kept in memory), so the player knows that progress is not being
// saved; the store keeps trying every frame, and the notice goes once it can.
class SaveNotice : public Behaviour {
 public:
  RF_TYPE_NAME(SaveNotice)
  ObjRef notice;

  void onStarted() override { onFrameStep(); }
  void onFrameStep() override;
};

}  // namespace rf
