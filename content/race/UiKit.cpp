/*
 * Builds the UI objects that pages and bars are made of, each one a new child of the parent passed
 * in. Two functions do the placing: one puts a box of fixed size at an anchor point, the other
 * ties a child to its parent's edges. The image, text, button and page builders add their
 * components on top of these and return references, so a caller can go on to adjust what it got.
 */
#include "content/race/UiKit.hpp"

namespace rf::ui {

// Both anchors are the same point, so sizeDelta is the box's full size and doesn't follow the
// parent's. A pivot equal to the anchor keeps the box inside that edge: {0.5, 1} for both hangs it
// from the middle of the top.
GameObject& rect(World& w, GameObject& parent, std::string name, const Place& place) {
  GameObject& o = w.create(std::move(name), &parent);
  auto& r = o.add<RectTransform>();
  r.anchorMin = r.anchorMax = place.anchor;
  r.pivot = place.pivot;
  r.anchoredPosition = place.position;
  r.sizeDelta = place.size;
  return o;
}

// The anchors are the parent's opposite corners and sizeDelta is zero, so the child has exactly
// the parent's size and follows it when it changes.
GameObject& stretched(World& w, GameObject& parent, std::string name) {
  GameObject& o = w.create(std::move(name), &parent);
  auto& r = o.add<RectTransform>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  return o;
}

Image& image(World& w, GameObject& parent, std::string name, const Place& place, Vec4 colour,
             std::string sprite, float corner) {
  auto& img = rect(w, parent, std::move(name), place).add<Image>();
  img.color = colour;
  img.sprite = std::move(sprite);
  img.cornerRadius = corner;
  // Images made here are decoration and must not catch the pointer meant for a control beneath
  // them. A caller that wants a blocking image has to set this back to true.
  img.raycastTarget = false;
  return img;
}

Text& text(World& w, GameObject& parent, std::string name, const Place& place, std::string value, float size,
           Text::Align align, Vec4 colour) {
  auto& t = rect(w, parent, std::move(name), place).add<Text>();
  t.text = std::move(value);
  t.fontSize = size;
  t.align = align;
  t.color = colour;
  return t;
}

Text& fillText(World& w, GameObject& parent, std::string name, std::string value, float size) {
  auto& t = stretched(w, parent, std::move(name)).add<Text>();
  t.text = std::move(value);
  t.fontSize = size;
  return t;
}

Button& button(World& w, GameObject& parent, std::string name, const Place& place, Vec4 colour,
               const std::string& label, std::function<void()> onClick, float labelSize) {
  GameObject& o = rect(w, parent, std::move(name), place);
  // The Image is added directly because image() would turn raycastTarget off, and a button has to
  // receive the pointer.
  auto& img = o.add<Image>();
  img.color = colour;
  img.cornerRadius = 16.0f;
  auto& b = o.add<Button>();
  // An empty function is not stored, since calling it on a click would throw
  // std::bad_function_call.
  if (onClick) b.onClick.push_back(std::move(onClick));
  if (!label.empty()) {
    auto& t = stretched(w, o, "Label").add<Text>();
    t.text = label;
    t.fontSize = labelSize;
    t.bold = true;
  }
  return b;
}

// The card is a child of the dimming layer, so switching off the object handed out through pageOut
// hides the whole page. Content belongs on the returned card, whose top 84 units are taken by the
// title band.
GameObject& page(World& w, GameObject& parent, std::string name, GameObject** pageOut, Vec2 cardSize,
                 const std::string& title, Vec4 accent) {
  GameObject& p = stretched(w, parent, std::move(name));
  auto& dim = p.add<Image>();
  dim.color = {0.0f, 0.0f, 0.0f, 0.55f};
  dim.raycastTarget = true;  // the race behind a page takes no pointer
  Image& card = image(w, p, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cardSize}, kDark, "", 24.0f);
  Image& band = image(w, card.gameObject(), "TitleBand",
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {cardSize.x, 84}}, accent, "", 24.0f);
  text(w, band.gameObject(), "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {cardSize.x - 40, 70}}, title,
       40.0f)
      .bold = true;
  if (pageOut) *pageOut = &p;
  return card.gameObject();
}

}  // namespace rf::ui
