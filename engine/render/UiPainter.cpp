/*
 * Walks the world's UI elements in drawing order and appends quads for their widgets to a UiBatch.
 * paint empties the batch and stores the focused button, the time and the sprite set in members,
 * which the other methods read during that call. paintObject works out an element's rect in pixels
 * and its canvas scale, then passes them to a method for each kind of widget it finds. Quads added
 * later are meant to lie over earlier ones, so the order of the calls decides what covers what.
 */
#include "engine/render/UiPainter.hpp"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/ui/DrawOrder.hpp"
#include "engine/ui/Sprites.hpp"

namespace rf {

namespace {

const Vec4 kTrack{0.12f, 0.14f, 0.2f, 0.85f};
const Vec4 kAccent{0.25f, 0.75f, 1.0f, 1.0f};
const Vec4 kKnob{0.97f, 0.97f, 1.0f, 1.0f};
const Vec4 kFocus{1.0f, 0.85f, 0.25f, 1.0f};

float grey(Vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The least factor by which paintText shrinks clipped text before it starts dropping glyphs.
constexpr float kSmallestClipScale = 0.6f;

// Changes only the horizontal part of the alignment; the text keeps its top, middle or bottom
// place.
Text::Align leftAligned(Text::Align a) {
  switch (a) {
    case Text::Align::Top:
    case Text::Align::TopRight:
      return Text::Align::TopLeft;
    case Text::Align::Center:
    case Text::Align::Right:
      return Text::Align::Left;
    case Text::Align::Bottom:
    case Text::Align::BottomRight:
      return Text::Align::BottomLeft;
    default:
      return a;
  }
}

// Negative distances grow the rect, as the focus ring uses. Width and height stop at 0 when the
// distances exceed the rect.
ScreenRect inset(const ScreenRect& r, float dx, float dy) {
  return {r.x + dx, r.y + dy, std::max(0.0f, r.w - 2 * dx), std::max(0.0f, r.h - 2 * dy)};
}

}  // namespace

// The first state that applies wins: not interactable, then pressed, then hovered or focused.
// Greying squeezes brightness into 0.1 to 0.9, so a disabled white button shows 0.9 and a black
// one 0.1, both at 0.6 of their alpha.
Vec4 buttonTint(Vec4 c, const Button& b, bool focused) {
  if (!b.interactable) {
    const float g = grey(c) * 0.8f + 0.1f;
    return {g, g, g, c.a * 0.6f};
  }
  if (b.pressed()) return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
  if (b.hovered() || focused) return {glm::mix(Vec3(c), Vec3(1.0f), 0.15f), c.a};
  return c;
}

void UiPainter::paint(const World& world, Vec2 screen, const Button* focused, double seconds, UiBatch& out) {
  out.clear();
  focused_ = focused;
  seconds_ = seconds;
  sprites_ = world.service<SpriteSet>();
  for (const UiElement& e : uiDrawOrder(world, &trees_)) paintObject(*e.object, *e.canvas, screen, out);
}

void UiPainter::paintObject(const GameObject& o, const Canvas& canvas, Vec2 screen, UiBatch& out) {
  const RectTransform* rt = o.get<RectTransform>();
  if (!rt) return;
  const ScreenRect r = rt->screenRect(screen);
  const float scale = canvas.scaleFor(screen);
  const Image* img = o.get<Image>();
  const Button* button = o.get<Button>();
  // The image comes first as the background, and the focus ring last so nothing of this object
  // covers it. The sliders, scrollbars and input fields are told whether an image was drawn, and
  // leave out their own background if so.
  if (img)
    paintImage(*img, button ? buttonTint(img->color, *button, button == focused_) : img->color, r, scale,
               out);
  if (const Slider* s = o.get<Slider>()) paintSlider(*s, r, img != nullptr, out);
  if (const Scrollbar* s = o.get<Scrollbar>()) paintScrollbar(*s, r, img != nullptr, out);
  if (const InputField* f = o.get<InputField>()) paintInput(*f, r, img != nullptr, scale, out);
  if (const Text* t = o.get<Text>()) paintText(*t, r, scale, out);
  if (button && button == focused_) {
    const float radius = (img ? img->cornerRadius * scale : 0.0f) + 3.0f;
    out.ring(inset(r, -4, -4), kFocus, radius);
  }
}

void UiPainter::paintImage(const Image& img, Vec4 color, const ScreenRect& r, float scale, UiBatch& out) {
  // Without a sprite set only the empty name is known, as the plain rect. An unknown name is
  // logged once per painter, not every frame, because the set remembers it.
  int sprite = sprites_ ? sprites_->idOf(img.sprite) : img.sprite.empty() ? SpriteSet::kRect : -1;
  if (sprite < 0) {
    if (unknownSprites_.insert(img.sprite).second)
      spdlog::warn("sprite '{}' is not one the renderer draws; it shows as a plain rect", img.sprite);
    sprite = 0;
  }
  out.image(r, color, sprite, img.cornerRadius * scale, img.fill, img.fillOrigin, img.fillAmount());
}

void UiPainter::paintText(const Text& t, const ScreenRect& r, float scale, UiBatch& out) {
  if (!atlas_.loaded() || t.text.empty()) return;
  TextStyle st;
  st.font = t.bold ? FontAtlas::Bold : FontAtlas::Regular;
  st.pixelSize = std::max(1.0f, t.fontSize * scale);
  st.align = t.align;
  if (!t.clip) {
    out.text(layoutText(atlas_, t.text, st, r), t.color, st.pixelSize, t.outline);
    return;
  }
  st.wrap = false;
  TextBlock block = layoutText(atlas_, t.text, st, r);
  // In a rect 100 wide, text 150 wide is scaled by 0.67 and about fits. Text 200 wide would need
  // 0.5, is held at 0.6 and comes out near 120, so the next step cuts it. The layout is redone
  // each time because glyph positions depend on the size.
  if (block.width > r.w && block.width > 0) {
    st.pixelSize = std::max(1.0f, st.pixelSize * std::max(kSmallestClipScale, r.w / block.width));
    block = layoutText(atlas_, t.text, st, r);
  }
  if (block.width > r.w) {
    // Still too wide: keep the start in view and cut the rest at the rect's edge.
    st.align = leftAligned(t.align);
    block = layoutText(atlas_, t.text, st, r);
    // Glyph quads carry the atlas's padding around the ink.
    const float pad = FontAtlas::kPadding * st.pixelSize / FontAtlas::kBakeSize;
    std::erase_if(block.glyphs, [&](const PlacedGlyph& g) { return g.x1 - pad > r.x + r.w; });
  }
  out.text(block, t.color, st.pixelSize, t.outline);
}

void UiPainter::paintSlider(const Slider& s, const ScreenRect& r, bool hasImage, UiBatch& out) {
  const float trackH = std::max(4.0f, r.h * 0.3f);
  const ScreenRect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
  if (!hasImage) out.rect(track, kTrack, trackH * 0.5f);
  out.rect({track.x, track.y, track.w * s.value(), track.h},
           s.interactable ? kAccent : Vec4(0.5f, 0.5f, 0.5f, 1), trackH * 0.5f);
  const float knob = r.h;
  // The knob is centred on the value, so at either end half of it stands out past the track. On a
  // slider 200 by 20 at value 0.25 it spans 40 to 60.
  out.image({r.x + r.w * s.value() - knob * 0.5f, r.y, knob, knob}, kKnob, SpriteSet::kRound, 0,
            Image::Fill::None, 0, 1);
}

void UiPainter::paintScrollbar(const Scrollbar& s, const ScreenRect& r, bool hasImage, UiBatch& out) {
  if (!hasImage) out.rect(r, kTrack, std::min(r.w, r.h) * 0.5f);
  // The lower limit keeps a handle to see however long the content is. The handle travels over
  // what it leaves free: 100 high with size 0.2 gives a handle of 20, at offset 0 for value 1 and
  // at 80 for value 0.
  const float size = std::clamp(s.handleSize, 0.05f, 1.0f);
  ScreenRect h;
  if (s.vertical) {
    const float hh = r.h * size;
    h = {r.x, r.y + (r.h - hh) * (1.0f - s.value()), r.w, hh};  // value 1 is the top
  } else {
    const float hw = r.w * size;
    h = {r.x + (r.w - hw) * s.value(), r.y, hw, r.h};
  }
  out.rect(inset(h, 2, 2), kKnob, std::min(h.w, h.h) * 0.5f);
}

void UiPainter::paintInput(const InputField& f, const ScreenRect& r, bool hasImage, float scale,
                           UiBatch& out) {
  if (!hasImage) {
    // Two nested rects make a border two pixels wide, whose colour shows the focus.
    out.rect(r, f.focused() ? kAccent : Vec4(0.55f, 0.6f, 0.7f, 1), 8 * scale);
    out.rect(inset(r, 2, 2), Vec4(0.98f, 0.98f, 1, 1), 7 * scale);
  }
  if (!atlas_.loaded()) return;
  TextStyle st;
  st.pixelSize = std::max(1.0f, r.h * 0.5f);
  st.align = Text::Align::Left;
  st.wrap = false;
  const ScreenRect inner = inset(r, 10 * scale, 0);
  const bool empty = f.text().empty();
  TextBlock block = layoutText(atlas_, empty ? f.placeholder : f.text(), st, inner);
  const float pad = FontAtlas::kPadding * st.pixelSize / FontAtlas::kBakeSize;
  std::erase_if(block.glyphs, [&](const PlacedGlyph& g) { return g.x1 - pad > inner.x + inner.w; });
  out.text(block, empty ? Vec4(0.45f, 0.47f, 0.55f, 1) : Vec4(0.08f, 0.08f, 0.12f, 1), st.pixelSize, false);
  // The caret shows for the first 0.55 of each second.
  const bool caretOn = std::fmod(seconds_, 1.0) < 0.55;
  if (f.focused() && caretOn) {
    // With no text the block holds the placeholder, whose end is not where typing starts.
    const float x = empty ? inner.x : block.caretX;
    out.rect({x + 1, r.y + r.h * 0.22f, std::max(2.0f, scale * 2), r.h * 0.56f}, Vec4(0.1f, 0.1f, 0.15f, 1),
             0);
  }
}

}  // namespace rf
