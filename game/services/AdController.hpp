#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// Shows rewarded videos on request and hands an earned reward to whichever
// screen asked, through the request flags. It lives across scene loads. With
// no advertising network the world's AdSimulation decides what a video does.
class AdController : public Behaviour {
 public:
  RF_TYPE_NAME(AdController)
  AdController();

  static Ref<AdController> Instance;

  void onStarted() override;
  // Asks for a video; an earned reward arrives later through GiveRewardHere.
  void ShowRewardedAd();
  // Serves every set request flag in a fixed order, clearing each before its handler.
  void GiveRewardHere();
};

}  // namespace rf
