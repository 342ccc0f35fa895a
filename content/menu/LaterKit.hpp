#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/race/UiKit.hpp"
#include "game/frontend/Mainmenu.hpp"

namespace rf::menukit {

inline constexpr Vec4 kTile{0.13f, 0.16f, 0.24f, 1.0f};
inline constexpr Vec4 kTileDark{0.09f, 0.11f, 0.17f, 1.0f};
inline constexpr Vec4 kMuted{0.62f, 0.66f, 0.75f, 1.0f};
inline constexpr Vec4 kGrey{0.35f, 0.37f, 0.44f, 1.0f};
inline constexpr Vec4 kBackdrop{0.05f, 0.06f, 0.1f, 1.0f};

// A menu page: ui::page with an opaque card, so the main page does not show through.
GameObject& page(World& w, GameObject& parent, std::string name, GameObject** pageOut, Vec2 cardSize,
                 const std::string& title, Vec4 accent);

// Actions that hide or show an object while it exists.
std::function<void()> hide(GameObject& o);
std::function<void()> show(GameObject& o);

// The avatar pictures, in the order the avatar buttons are named ("0", "1", ...).
const std::vector<ImageLook>& avatarPictures();
// A round badge: a dark disc with the picture on it. Returns the picture's image.
Image& avatarBadge(World& w, GameObject& parent, std::string name, const ui::Place& place,
                   const ImageLook& picture);
// A small back or close button in the title band of a page card.
Button& bandButton(World& w, GameObject& card, std::string name, const std::string& label, bool right,
                   std::function<void()> onClick);

}  // namespace rf::menukit
