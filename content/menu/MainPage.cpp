// The main menu page and the quit confirmation.
#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/RecordsPage.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/cameras/cameraFollow.hpp"
#include "game/misc/autodisable.hpp"

namespace rf {

namespace {

using menu::command;
using ui::Place;

// A place on the page's left edge, 64 in, with y measured from mid-height; the default size is
// that of a full-width menu button.
Place column(float y, Vec2 size = {380, 72}) { return {{0.0f, 0.5f}, {0.0f, 0.5f}, {64, y}, size}; }

// The whole corner is one button, and the avatar and name on it are handed to Mainmenu, so
// "Player" is only the text it starts with.
void profileCorner(World& w, GameObject& page, Mainmenu& mm) {
  Button& corner = ui::button(w, page, "ProfileButton", {{0, 1}, {0, 1}, {24, -20}, {330, 84}},
                              menu::kPanelLight, "", command(mm, "avatarname"));
  Image& frame = ui::image(w, corner.gameObject(), "AvatarFrame", {{0, 0.5f}, {0, 0.5f}, {10, 0}, {66, 66}},
                           ui::kGold, "round", 0);
  // At 58 inside the 66 frame, the avatar leaves a gold rim of 4 all round.
  mm.MMavatar = ui::image(w, frame.gameObject(), "Avatar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {58, 58}},
                          ui::kBlue, "round", 0);
  mm.MMavatarname = ui::text(w, corner.gameObject(), "Name", {{0, 0.5f}, {0, 0.5f}, {90, 10}, {230, 40}},
                             "Player", 28.0f, Text::Align::Left);
  mm.MMavatarname->bold = true;
  mm.MMavatarname->clip = true;  // a long name shrinks, then is cut at the corner's edge
  ui::text(w, corner.gameObject(), "Hint", {{0, 0.5f}, {0, 0.5f}, {90, -20}, {230, 28}}, "edit profile",
           20.0f, Text::Align::Left, menu::kInk);
}

// Built hidden and returned so that the Share button can show it. The radius of 29 is half the
// height, which rounds the ends fully.
GameObject& shareNotice(World& w, GameObject& page) {
  Image& notice = ui::image(w, page, "ShareNotice", {{0.5f, 0}, {0.5f, 0}, {0, 36}, {640, 58}},
                            menu::kPanelLight, "", 29);
  ui::fillText(w, notice.gameObject(), "Text", "Share text copied to the clipboard", 26.0f);
  notice.gameObject().add<autodisable>().disabletime = 2.5f;
  notice.gameObject().setActive(false);
  return notice.gameObject();
}

// While the main page shows, its own camera frames the car on show to the
// right of the page's buttons: it follows a point beside the turntable.
void heroCamera(World& w, GameObject& page) {
  // The anchor is made outside the page, so it stays in the world when the page is hidden.
  GameObject& anchor = w.create("HeroAnchor");
  anchor.transform().setPosition({2.9f, 0.9f, -0.6f});
  // As a child of the page, the camera is active only while the page is, and the view falls back
  // to the showroom's camera when the page closes.
  GameObject& eye = w.create("HeroCamera", &page);
  eye.transform().setPosition({5.0f, 2.7f, 8.4f});
  auto& camera = eye.add<Camera>();
  camera.fieldOfView = 42.0f;
  camera.farClip = 120.0f;
  camera.depth = 5;  // above the showroom's orbit camera
  auto& follow = eye.add<cameraFollow>();
  follow.TargetOB = ObjRef(anchor);
  follow.SmootFactor = 2.0f;
}

}  // namespace

// Fills the main page and the records page under the same parent. The daily-reward page has to
// exist already, since its button captures that page here.
void buildMainPage(World& w, GameObject& canvas, Mainmenu& mm, const LaterPageObjects& later) {
  GameObject& page = ui::stretched(w, canvas, "MainMenuPanel");
  mm.Mainmenu_panel = &page;
  heroCamera(w, page);
  profileCorner(w, page, mm);
  menu::coinPill(w, page, mm, {{1, 1}, {1, 1}, {-24, -24}, {250, 60}});
  // Without a daily-reward page there is no button for it; the records button below keeps its
  // fixed place either way.
  if (later.dailyReward)
    ui::button(w, page, "DailyRewardButton", {{1, 1}, {1, 1}, {-24, -100}, {250, 64}}, ui::kGold,
               "DAILY REWARD", command(mm, "dailyreward", menu::showing(*later.dailyReward, true)), 26.0f);

  ui::text(w, page, "Title", column(210, {460, 90}), "ROADFLICK", 76.0f, Text::Align::Left).bold = true;
  ui::text(w, page, "Tagline", column(160, {460, 40}), "weave through the traffic", 26.0f, Text::Align::Left,
           ui::kGold);
  ui::button(w, page, "PlayButton", column(70, {380, 96}), ui::kGreen, "PLAY", command(mm, "playmenu"),
             46.0f);
  ui::button(w, page, "SettingsButton", column(-30), menu::kPanelLight, "SETTINGS", command(mm, "settings"));
  // Made before the Share button, whose handler needs the notice to show.
  GameObject& notice = shareNotice(w, page);
  // Share and Rate split one column width: 64 to 248 and 260 to 444, a gap of 12 within the same
  // 380 as the buttons above and below.
  ui::button(w, page, "ShareButton", column(-115, {184, 72}), menu::kPanelLight, "SHARE",
             command(mm, "share", menu::showing(notice, true)), 28.0f);
  ui::button(w, page, "RateButton", {{0.0f, 0.5f}, {0.0f, 0.5f}, {260, -115}, {184, 72}}, menu::kPanelLight,
             "RATE US", command(mm, "rateus"), 28.0f);
  ui::button(w, page, "MoreGamesButton", column(-200), menu::kPanelLight, "MORE GAMES", command(mm, "more"));
  ui::button(w, page, "QuitButton", column(-285), ui::kRed, "QUIT", command(mm, "quit"));
  // The panel's parent is the page itself, so hiding the main page hides it too.
  buildCrossPromoPanel(w, page, mm);
  // Built on the canvas after the main page, so it draws over it when shown.
  const ObjRef records(buildRecordsPage(w, canvas, nullptr));
  // Made without a handler; the click is added below and opens the page directly, with no command
  // word sent to Mainmenu.
  Button& openRecords = ui::button(w, page, "RecordsButton", {{1, 1}, {1, 1}, {-24, -176}, {250, 64}},
                                   menu::kPanelLight, "RECORDS", nullptr, 26.0f);
  openRecords.onClick.push_back([records] {
    if (records) records->setActive(true);
  });
  // The page is left hidden as well; Mainmenu_panel, set above, is the handle for showing it.
  page.setActive(false);
}

// ui::page returns the card for the content and sets `page` to the root around it. The root is
// what gets hidden and stored, so that the card and its surround come and go together.
void buildQuitPage(World& w, GameObject& canvas, Mainmenu& mm) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, canvas, "QuitPanel", &page, {560, 320}, "QUIT ROADFLICK?", ui::kRed);
  ui::text(w, card, "Question", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {500, 60}}, "Your progress is saved.",
           28.0f, Text::Align::Center, menu::kInk);
  // Esc and the gamepad's B answer "no".
  ui::button(w, card, "BackButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-125, -80}, {220, 76}}, menu::kMuted, "NO",
             command(mm, "no"));
  ui::button(w, card, "YesButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {125, -80}, {220, 76}}, ui::kRed, "YES",
             command(mm, "yes"));
  page->setActive(false);
  mm.Quit_panel = page;
}

}  // namespace rf
