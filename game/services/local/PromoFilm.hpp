#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// The picture of the local video: about fifteen seconds of the game's own
// promotion, built from UI shapes so the game's renderer draws it. A car
// weaves through traffic on a road that runs through the three environments,
// under the title; a countdown and a progress bar tell how long is left.
class PromoFilm {
 public:
  // Builds the film under `canvas` (a full-screen canvas); `onClose` runs when
  // the close button is clicked.
  PromoFilm(World& world, GameObject& canvas, int firstRoad, std::function<void()> onClose);

  // Draws the film at `seconds` of `length`; the close button shows from `closeAfter` on.
  void show(float seconds, float length, float closeAfter);

  Ref<Text> countdown;
  Ref<Button> closeButton;
  Ref<Image> progress;

 private:
  struct Moving {
    Ref<RectTransform> rect;
    float speed;   // reference units per second, leftwards
    float span;    // wraps round after this distance
    float startX;  // anchored x at 0 s
  };
  void scroll(float seconds);
  void paint(int environment);
  float freeLane(float carX) const;

  std::vector<Moving> moving_;
  std::vector<size_t> traffic_;  // which of moving_ are traffic cars
  float carY_ = 0.0f;
  float lastSeconds_ = 0.0f;
  Ref<Image> skyTop, skyLow, ground, sun;
  std::vector<Ref<Image>> skyline;
  std::vector<ObjRef> windows, snowcaps;
  Ref<RectTransform> car;
  Ref<Text> caption;
  int painted_ = -1;
  int firstRoad_ = 0;
};

}  // namespace rf
