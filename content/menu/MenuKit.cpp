/*
 * Builds the pieces that the menu pages share: the full-screen page with its title bar, the coin
 * pill and the loading cover. Each function creates its objects under the given parent and returns
 * the root, still shown, for the caller to fill or hide. The pill and the cover also hand over the
 * part that changes later, the pill's text to Mainmenu and the bar's fill to loadingscript.
 */
#include "content/menu/MenuKit.hpp"

#include "game/frontend/loadingscript.hpp"

namespace rf::menu {

using ui::Place;

GameObject& titledPage(World& w, GameObject& canvas, const std::string& name, const std::string& title,
                       const std::function<void()>& back, bool opaque) {
  GameObject& page = ui::stretched(w, canvas, name);
  auto& dim = page.add<Image>();
  // Over the showroom the page is clear (a full-screen blend costs as much as
  // the 3D view); it still takes the pointer, so nothing beneath is pressed.
  dim.color = opaque ? kCover : Vec4(0.0f);
  dim.raycastTarget = true;
  // The bar is 4000 wide so that it reaches both edges on wide screens too.
  Image& bar =
      ui::image(w, page, "TitleBar", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {4000, 92}}, kPanel, "", 0);
  ui::text(w, bar.gameObject(), "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 80}}, title, 44.0f).bold =
      true;
  // An empty `back` leaves the button out, for callers that add their own "BackButton" with a
  // handler of another kind.
  if (back)
    ui::button(w, page, "BackButton", {{0.0f, 1.0f}, {0.0f, 1.0f}, {24, -14}, {150, 64}}, kMuted, "< BACK",
               back, 28.0f);
  return page;
}

GameObject& coinPill(World& w, GameObject& parent, Mainmenu& mm, const Place& place) {
  Image& pill = ui::image(w, parent, "Coins", place, kPanelLight, "", place.size.y / 2);
  // The icon leaves 8 above and below. For a 250 by 60 pill it is 44 wide and ends at 54, and the
  // value gets 250 - 44 - 30 = 176, from 56 to 232.
  const float icon = place.size.y - 16;
  ui::image(w, pill.gameObject(), "CoinIcon", {{0, 0.5f}, {0, 0.5f}, {10, 0}, {icon, icon}}, ui::kGold,
            "coin", 0);
  Text& value = ui::text(w, pill.gameObject(), "Value",
                         {{1, 0.5f}, {1, 0.5f}, {-18, 0}, {place.size.x - icon - 30, place.size.y}}, "0",
                         place.size.y * 0.5f, Text::Align::Right, ui::kGold);
  value.bold = true;
  // Added to a list, not assigned, so that pills on several pages can all show the balance.
  mm.coinsText.emplace_back(value);
  return pill.gameObject();
}

GameObject& loadingCover(World& w, GameObject& canvas, const std::string& name, const std::string& label) {
  GameObject& cover = ui::stretched(w, canvas, name);
  auto& back = cover.add<Image>();
  back.color = kCover;
  back.raycastTarget = true;
  ui::text(w, cover, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {900, 110}}, "ROADFLICK", 92.0f).bold =
      true;
  ui::text(w, cover, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {700, 50}}, label, 32.0f,
           Text::Align::Center, kInk);
  Image& track =
      ui::image(w, cover, "BarTrack", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {620, 26}}, kPanelLight, "", 13);
  // The fill is 8 smaller than its track both ways, which leaves a rim of 4, and it starts empty.
  Image& fill = ui::image(w, track.gameObject(), "BarFill", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {612, 18}},
                          ui::kGold, "", 9);
  fill.fill = Image::Fill::Horizontal;
  fill.setFillAmount(0.0f);
  cover.add<loadingscript>().loadingslider = fill;
  return cover;
}

}  // namespace rf::menu
