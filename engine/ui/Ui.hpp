#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// A rectangle in screen pixels, origin top-left, y down.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The root of a UI tree. Child rects are laid out against the reference
// resolution and scaled to the screen by matching width or height.
class Canvas : public Component {
 public:
  std::string_view typeName() const override { return "Canvas"; }
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0 width, 1 height, between: log blend
  int sortOrder = 0;                // higher draws on top and takes pointers first
  // A modal canvas (a full-screen video, a dialog) takes all input while it is
  // shown: widgets on canvases of a lower sort order are out of reach of
  // pointers, keys, pads and scripts' presses until it hides.
  bool modal = false;
  // The part of the reference layout, in reference units, that must stay on
  // screen: the player's UI scale grows the canvas only as far as this still
  // fits, so a large scale never pushes widgets off the screen or onto each
  // other. Zero in an axis: no limit in it.
  Vec2 keepOnScreen{0.0f};
  float scaleFor(Vec2 screen) const;
  // The player's UI scale on top of the fitted one, 0.5..2 (1: as designed).
  static void setUserScale(float scale);
  static float userScale();
};

// Anchors and pivot in 0..1 of the parent rect (y up, like the reference
// layout); position and size in reference units.
//
// The parent rect is that of the nearest parent object with a RectTransform;
// an object with a Canvas (and anything with no UI parent) lays out against the
// whole screen. With s = the canvas scale and P = the parent rect (y up):
//   size  = (anchorMax - anchorMin) * P.size + sizeDelta * s   (never below 0)
//   ref   = P.min + lerp(anchorMin, anchorMax, pivot) * P.size
//   pivot point = ref + anchoredPosition * s; the rect sits with `pivot` there.
// So stretched anchors with sizeDelta 0 fill the parent, and equal anchors pin a
// fixed-size rect to a point of the parent (a corner, an edge, the centre).
// screenRect converts the result to pixels, origin top-left, y down.
class RectTransform : public Component {
 public:
  std::string_view typeName() const override { return "RectTransform"; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  // The rect on a screen of `screen` pixels.
  ScreenRect screenRect(Vec2 screen) const;
};

// Something drawn: a colour, and whether it catches pointers.
class Graphic : public Component {
 public:
  Vec4 color{1.0f};
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  std::string_view typeName() const override { return "Image"; }
  enum class Fill { None, Horizontal, Vertical, Radial };
  std::string sprite;  // a name in the world's SpriteSet ("" and "round" are built in)
  Fill fill = Fill::None;
  int fillOrigin = 0;      // 0 left/bottom/top-clockwise, 1 right/top
  float cornerRadius = 0;  // reference units
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);  // clamped to 0..1

 private:
  float fillAmount_ = 1.0f;
};

class Text : public Graphic {
 public:
  std::string_view typeName() const override { return "Text"; }
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
  Text() { raycastTarget = false; }
  std::string text;        // UTF-8
  float fontSize = 28.0f;  // reference units
  Align align = Align::Center;
  bool bold = false;
  bool outline = true;  // dark outline for legibility over the road
  // One line that never leaves its rect: it shrinks to fit (down to 60 %), and
  // what still does not fit is cut off. For names and other texts of any length.
  bool clip = false;
};

// A clickable widget. Press and release report the pointer going down and up
// on it; click fires on release over the button it was pressed on.
class Button : public Component {
 public:
  std::string_view typeName() const override { return "Button"; }
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;
  bool pressed() const { return pressCount_ > 0; }
  bool hovered() const { return hovered_; }

 private:
  friend class UiSystem;
  int pressCount_ = 0;
  bool hovered_ = false;
};

class Slider : public Component {
 public:
  std::string_view typeName() const override { return "Slider"; }
  bool interactable = true;
  std::vector<std::function<void(float)>> onValueChanged;
  float value() const { return value_; }
  void setValue(float v);  // clamped to 0..1; notifies when it changes

 private:
  float value_ = 0.0f;
};

class Scrollbar : public Component {
 public:
  std::string_view typeName() const override { return "Scrollbar"; }
  bool interactable = true;
  float handleSize = 0.2f;
  bool vertical = true;
  std::vector<std::function<void(float)>> onValueChanged;
  float value() const { return value_; }
  void setValue(float v);  // clamped to 0..1

 private:
  float value_ = 0.0f;
};

class InputField : public Component {
 public:
  std::string_view typeName() const override { return "InputField"; }
  bool interactable = true;
  std::string placeholder;
  size_t characterLimit = 0;  // 0: none; counts code points
  std::vector<std::function<void(const std::string&)>> onValueChanged;
  std::vector<std::function<void(const std::string&)>> onEndEdit;
  const std::string& text() const { return text_; }
  void setText(const std::string& t);  // respects the limit, notifies on change
  bool focused() const { return focused_; }

 private:
  friend class UiSystem;
  std::string text_;
  bool focused_ = false;
};

}  // namespace rf
