/*
 * Small building blocks shared by the menu pages: a darker page card, callbacks that show or hide
 * an object, the avatar pictures with their badge, and a title band button. A page is made first,
 * since bandButton looks for the band inside its card.
 */
#include "content/menu/LaterKit.hpp"

namespace rf::menukit {

GameObject& page(World& w, GameObject& parent, std::string name, GameObject** pageOut, Vec2 cardSize,
                 const std::string& title, Vec4 accent) {
  GameObject& card = ui::page(w, parent, std::move(name), pageOut, cardSize, title, accent);
  // A card without an Image simply keeps the look ui::page gave it.
  if (Image* img = card.get<Image>()) img->color = {0.08f, 0.09f, 0.13f, 0.98f};
  return card;
}

std::function<void()> hide(GameObject& o) {
  // The reference is tested at the click, so a destroyed object is skipped.
  return [r = ObjRef(o)] {
    if (r) r->setActive(false);
  };
}

std::function<void()> show(GameObject& o) {
  return [r = ObjRef(o)] {
    if (r) r->setActive(true);
  };
}

const std::vector<ImageLook>& avatarPictures() {
  static const std::vector<ImageLook> pictures = {
      {"avatarRacer", {0.92f, 0.26f, 0.22f, 1.0f}}, {"avatarFox", {0.98f, 0.56f, 0.18f, 1.0f}},
      {"avatarCat", {0.72f, 0.56f, 0.95f, 1.0f}},   {"avatarBear", {0.72f, 0.5f, 0.32f, 1.0f}},
      {"avatarRobot", {0.45f, 0.8f, 0.92f, 1.0f}},  {"avatarOwl", {0.45f, 0.8f, 0.4f, 1.0f}},
  };
  return pictures;
}

Image& avatarBadge(World& w, GameObject& parent, std::string name, const ui::Place& place,
                   const ImageLook& picture) {
  Image& disc = ui::image(w, parent, std::move(name), place, kBackdrop, "round", 0.0f);
  // A disc of 100 gets a picture of 78, leaving a rim of 11 on each side.
  const Vec2 inner = place.size * 0.78f;
  Image& face = ui::image(w, disc.gameObject(), "Picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, inner},
                          picture.color, picture.sprite, 0.0f);
  return face;
}

Button& bandButton(World& w, GameObject& card, std::string name, const std::string& label, bool right,
                   std::function<void()> onClick) {
  GameObject* band = card.findChild("TitleBand");
  // Without a title band the button goes on the card itself, halfway up its side.
  GameObject& host = band ? *band : card;
  const ui::Place place{
      {right ? 1.0f : 0.0f, 0.5f}, {right ? 1.0f : 0.0f, 0.5f}, {right ? -16.0f : 16.0f, 0}, {150, 56}};
  return ui::button(w, host, std::move(name), place, {0.1f, 0.12f, 0.18f, 0.9f}, label, std::move(onClick),
                    26.0f);
}

}  // namespace rf::menukit
