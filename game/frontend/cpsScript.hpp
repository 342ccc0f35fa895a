#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The cross-promotion panel: one promotion button on show at a time, swapped
// for a randomly drawn one every `_time` seconds of real time, paused or not.
class cpsScript : public Behaviour {
 public:
  RF_TYPE_NAME(cpsScript)
  cpsScript();

  std::vector<ObjRef> PromotionlButtons;
  int temp1 = 0;       // the button on show
  float _time = 2.0f;  // swap period, real seconds
  // The promoted games' store pages, one per PromoGame handler.
  std::vector<std::string> storePages;

  void onEnabled() override;
  Sequence RandomValueGenatorButtons();
  // PromoGame1 .. PromoGame6: opens game n's store page.
  void PromoGame(int n);

  void reflect(FieldVisitor& v) override;

 private:
  void showOnly(int index);
  Random picker_;
};

}  // namespace rf
