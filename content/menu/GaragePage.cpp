// The garage page over the showroom: browsing, locks, prices, buying and the
// video offers; the cars themselves stand on the showroom's turntable.
#include <cctype>

#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/race/PlayerCars.hpp"
#include "game/frontend/CarNameLabel.hpp"

namespace rf {

namespace {

using menu::command;
using ui::Place;

// Builds a round button with a white arrow on it. The place should be square for the shape to be a
// circle.
Button& arrowButton(World& w, GameObject& page, const char* name, const char* sprite, Place place,
                    std::function<void()> click) {
  Button& b = ui::button(w, page, name, place, menu::kPanelLight, "", std::move(click));
  // Half the width as corner radius turns the square into a circle: 104 wide gives 52.
  b.gameObject().get<Image>()->cornerRadius = place.size.x / 2;
  ui::image(w, b.gameObject(), "Arrow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48}}, Vec4(1.0f), sprite,
            0);
  return b;
}

// Builds the gold purchase button and gives Mainmenu its price text. The price starts without a
// value here; only the BUY label and the coin are fixed.
void buyButton(World& w, GameObject& page, Mainmenu& mm) {
  Button& buy = ui::button(w, page, "BuyButton", {{0.5f, 0}, {0.5f, 0}, {0, 104}, {380, 84}}, ui::kGold, "",
                           command(mm, "purchase"));
  // The price text sits on the button's own object, not on a child. Reaching the object through
  // mm.buytext therefore switches the whole button on or off, which buildGaragePage relies on.
  auto& price = buy.gameObject().add<Text>();
  price.fontSize = 38.0f;
  price.bold = true;
  ui::text(w, buy.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {22, 0}, {100, 60}}, "BUY", 32.0f,
           Text::Align::Left)
      .bold = true;
  ui::image(w, buy.gameObject(), "CoinIcon", {{1, 0.5f}, {1, 0.5f}, {-22, 0}, {44, 44}}, {1, 0.9f, 0.35f, 1},
            "coin", 0);
  mm.buytext = price;
}

// The banner starts 200 above the page's bottom, 12 over the buy and select buttons, whose top
// edge is at 104 + 84 = 188. It is returned active, and the caller hides it.
GameObject& lockBanner(World& w, GameObject& page) {
  Image& banner =
      ui::image(w, page, "LockedBanner", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {300, 56}}, menu::kPanel, "", 28);
  ui::image(w, banner.gameObject(), "LockIcon", {{0, 0.5f}, {0, 0.5f}, {18, 0}, {36, 36}}, ui::kGold, "lock",
            0);
  ui::text(w, banner.gameObject(), "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {20, 0}, {220, 50}}, "LOCKED", 30.0f)
      .bold = true;
  return banner.gameObject();
}

GameObject& congrats(World& w, GameObject& page) {
  Image& banner =
      ui::image(w, page, "CongratsBanner", {{0.5f, 1}, {0.5f, 1}, {0, -120}, {720, 84}}, ui::kGreen, "", 24);
  ui::fillText(w, banner.gameObject(), "Text", "CONGRATULATIONS! NEW CAR UNLOCKED", 32.0f).bold = true;
  return banner.gameObject();
}

// Builds a notice as a page inside the garage page, so it cannot show while the garage is hidden.
// Unlike the two banners, it hides itself before returning. The 5000 in both texts is fixed
// wording, to be changed by hand if the amount paid changes.
GameObject& notEnough(World& w, GameObject& page, Mainmenu& mm) {
  GameObject* notice = nullptr;
  GameObject& card = ui::page(w, page, "NotEnoughPanel", &notice, {600, 340}, "NOT ENOUGH COINS", ui::kRed);
  ui::text(w, card, "Text", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {540, 80}},
           "Win races or watch a video\nfor 5000 free coins.", 28.0f, Text::Align::Center, menu::kInk);
  ui::button(w, card, "BackButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-135, -90}, {230, 76}}, menu::kMuted, "OK",
             command(mm, "notenoughback"));
  // Sends the same word as the garage's own FREE button, so both offers take the same path through
  // Mainmenu.
  Button& video = ui::button(w, card, "FreeCoinsButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {135, -90}, {230, 76}},
                             ui::kBlue, "", command(mm, "wvmorecoins"));
  ui::image(w, video.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {16, 0}, {40, 40}}, Vec4(1.0f), "video", 0);
  ui::text(w, video.gameObject(), "Label", {{1, 0.5f}, {1, 0.5f}, {-14, 0}, {160, 60}}, "+5000", 30.0f).bold =
      true;
  notice->setActive(false);
  return *notice;
}

}  // namespace

void buildGaragePage(World& w, GameObject& canvas, Mainmenu& mm) {
  GameObject& page =
      menu::titledPage(w, canvas, "CarSelectionPanel", "GARAGE", command(mm, "carselectionback"));
  mm.CarSelection_panel = &page;
  menu::coinPill(w, page, mm, {{1, 1}, {1, 1}, {-24, -16}, {250, 60}});
  // The coin pill covers 24 to 274 from the right edge, so starting this button at 290 leaves a
  // gap of 16. A wider pill needs this offset moved too.
  Button& free = ui::button(w, page, "MoreCoinsButton", {{1, 1}, {1, 1}, {-290, -14}, {170, 64}}, ui::kBlue,
                            "", command(mm, "wvmorecoins"));
  ui::image(w, free.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {12, 0}, {38, 38}}, Vec4(1.0f), "video", 0);
  ui::text(w, free.gameObject(), "Label", {{1, 0.5f}, {1, 0.5f}, {-12, 0}, {110, 60}}, "FREE", 26.0f).bold =
      true;

  arrowButton(w, page, "PreviousCarButton", "arrowLeft", {{0, 0.5f}, {0, 0.5f}, {60, 0}, {104, 104}},
              command(mm, "carprevious"));
  arrowButton(w, page, "NextCarButton", "arrowRight", {{1, 0.5f}, {1, 0.5f}, {-60, 0}, {104, 104}},
              command(mm, "carnext"));
  ui::text(w, page, "DragHint", {{1, 0}, {1, 0}, {-24, 16}, {340, 30}}, "drag to turn, scroll to zoom", 20.0f,
           Text::Align::Right, menu::kInk);
  Text& name = ui::text(w, page, "CarName", {{0.5f, 1}, {0.5f, 1}, {0, -112}, {600, 50}}, "", 34.0f);
  name.bold = true;
  // The label component gets the text to write to and the list of names. Names are added by car
  // index, so names[i] belongs to the car that playerCarName(i) returns.
  auto& label = page.add<CarNameLabel>();
  label.label = name;
  for (int i = 0; i < Mainmenu::kCarCount; ++i) {
    std::string car = playerCarName(i);
    // The cast to unsigned char is needed because toupper has undefined behaviour for negative
    // values other than EOF, which a plain char can hold.
    for (char& ch : car) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    label.names.push_back(car);
  }

  mm.UnlockMessage = &lockBanner(w, page);
  buyButton(w, page, mm);
  // Takes exactly the same place and size as the buy button, so only one of the two should be
  // active at a time. The buy button is hidden below and this one stays on.
  mm.playbutton = &ui::button(w, page, "SelectButton", {{0.5f, 0}, {0.5f, 0}, {0, 104}, {380, 84}},
                              ui::kGreen, "SELECT", command(mm, "carselectionplay"), 38.0f)
                       .gameObject();
  Button& video = ui::button(w, page, "UnlockVideoButton", {{0.5f, 0}, {0.5f, 0}, {0, 24}, {440, 64}},
                             ui::kBlue, "", command(mm, "wvforcar2"));
  ui::image(w, video.gameObject(), "Icon", {{0, 0.5f}, {0, 0.5f}, {16, 0}, {40, 40}}, Vec4(1.0f), "video", 0);
  ui::text(w, video.gameObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {24, 0}, {360, 60}},
           "WATCH VIDEO TO UNLOCK", 26.0f)
      .bold = true;
  mm.car1watchrewardbttn = &video.gameObject();
  mm.congratsobj = &congrats(w, page);
  mm.notenough_panel = &notEnough(w, page, mm);
  // These calls go through pointers filled in above, so they must come after the builders. They
  // leave SELECT as the only active one among the lock, buy, video and select items. The notice
  // needs no call because notEnough has already hidden it.
  mm.UnlockMessage->setActive(false);
  mm.buytext->gameObject().setActive(false);
  mm.car1watchrewardbttn->setActive(false);
  mm.congratsobj->setActive(false);
  page.setActive(false);
}

}  // namespace rf
