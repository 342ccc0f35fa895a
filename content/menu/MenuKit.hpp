#pragma once
#include <functional>
#include <string>

#include "content/race/UiKit.hpp"
#include "game/frontend/Mainmenu.hpp"

namespace rf::menu {

// What a menu button does: send a command word to the menu manager (nothing
// once it is gone), then run any scene-side extra, such as showing a page.
inline std::function<void()> command(Mainmenu& mm, std::string word, std::function<void()> also = {}) {
  Ref<Mainmenu> target(mm);
  return [target, word, also] {
    if (target) target->Mainmenu_Buttons(word);
    if (also) also();
  };
}

inline std::function<void()> showing(GameObject& page, bool shown) {
  ObjRef target(page);
  return [target, shown] {
    if (target) target->setActive(shown);
  };
}

// The menu's palette: deep night blue panels, a warm accent.
inline constexpr Vec4 kPanel{0.07f, 0.09f, 0.15f, 1.0f};
inline constexpr Vec4 kPanelLight{0.13f, 0.16f, 0.25f, 0.95f};
inline constexpr Vec4 kMuted{0.3f, 0.33f, 0.42f, 1.0f};
inline constexpr Vec4 kInk{0.65f, 0.7f, 0.82f, 1.0f};
inline constexpr Vec4 kCover{0.04f, 0.05f, 0.09f, 1.0f};

// A full-screen page: a title bar across the top with a back button (named
// "BackButton", so Esc and the gamepad's B press it) sending `backWord`.
// Returns the page; content goes under it. Built shown; callers hide it.
GameObject& titledPage(World& w, GameObject& canvas, const std::string& name, const std::string& title,
                       const std::function<void()>& back, bool opaque = false);

// The coin balance pill (top right of a page); its text joins the menu's coin texts.
GameObject& coinPill(World& w, GameObject& parent, Mainmenu& mm, const ui::Place& place);

// A loading cover: dark, a title and a bar that fills (loadingscript).
GameObject& loadingCover(World& w, GameObject& canvas, const std::string& name, const std::string& label);

}  // namespace rf::menu
