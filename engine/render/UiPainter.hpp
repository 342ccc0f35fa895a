#pragma once
#include <string>
#include <unordered_set>

#include "engine/core/World.hpp"
#include "engine/render/UiBatch.hpp"
#include "engine/ui/DrawOrder.hpp"

namespace rf {

class SpriteSet;

// Turns the UI widgets of a world into quads, from their state alone:
// images and panels, button looks (pressed, hovered, focused, not interactable),
// texts, sliders, scrollbars and input fields with their caret. Images name
// their sprites in the world's SpriteSet.
class UiPainter {
 public:
  explicit UiPainter(FontAtlas& atlas) : atlas_(atlas) {}
  // `focused`: the button the keyboard or gamepad focus is on, if any.
  // `seconds`: real time, for the caret's blink.
  void paint(const World& world, Vec2 screen, const Button* focused, double seconds, UiBatch& out);

 private:
  void paintObject(const GameObject& o, const Canvas& canvas, Vec2 screen, UiBatch& out);
  void paintImage(const Image& img, Vec4 color, const ScreenRect& r, float scale, UiBatch& out);
  void paintText(const Text& t, const ScreenRect& r, float scale, UiBatch& out);
  void paintSlider(const Slider& s, const ScreenRect& r, bool hasImage, UiBatch& out);
  void paintScrollbar(const Scrollbar& s, const ScreenRect& r, bool hasImage, UiBatch& out);
  void paintInput(const InputField& f, const ScreenRect& r, bool hasImage, float scale, UiBatch& out);

  FontAtlas& atlas_;
  const Button* focused_ = nullptr;
  double seconds_ = 0;
  const SpriteSet* sprites_ = nullptr;  // the world's, while painting it
  std::unordered_set<std::string> unknownSprites_;
  UiTrees trees_;
};

// The colour a button's image shows for the button's state.
Vec4 buttonTint(Vec4 color, const Button& b, bool focused);

}  // namespace rf
