// The race's pages: covers, start panel, pause, the three continue offers and
// the failed page; the end-of-level pages come from EndPages. Each page is a
// full-screen object the manager shows and hides.
#include "content/race/EndPages.hpp"
#include "content/race/PageButtons.hpp"
#include "content/race/RaceHud.hpp"
#include "content/race/UiKit.hpp"
#include "content/replay/ReplayControls.hpp"
#include "game/misc/levelModesOnly.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

using ui::Place;

// A place on the card's vertical middle line, y units above its centre. Buttons in a column keep
// clear by their heights: 76 high rows at 60 and -30 leave a gap of 14.
Place row(float y, Vec2 size = {380, 76}) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, size}; }

// A full-screen, opaque page with one line of text, returned switched off.
GameObject& cover(World& w, GameObject& root, const char* name, const char* label) {
  GameObject& page = ui::stretched(w, root, name);
  auto& back = page.add<Image>();
  back.color = {0.05f, 0.06f, 0.09f, 1.0f};
  // Makes the backdrop take the touches, so buttons underneath cannot be pressed through the
  // cover.
  back.raycastTarget = true;
  ui::text(w, page, "Label", row(0, {600, 80}), label, 48.0f).bold = true;
  page.setActive(false);
  return page;
}

using pages::command;
using pages::handler;

// ui::page gives back two objects: the card, which holds the contents, and through the pointer the
// whole page. The page is what is returned here, so that hiding it takes the card along. The other
// pages in this file are built the same way.
GameObject& startPanel(World& w, GameObject& root, GameManagerGP& gm) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "ObjectivePanel", &page, {620, 420}, "OBJECTIVE", ui::kBlue);
  // Left empty here; the manager holds the text and has to fill it before the panel is of use.
  gm.ObjectiveText = ui::text(w, card, "ObjectiveText", row(40, {560, 200}), "", 34.0f);
  ui::button(w, card, "StartButton", row(-140, {300, 84}), ui::kGreen, "START", command(gm, "start"), 38.0f);
  page->setActive(false);
  return *page;
}

// Each button passes the manager a word. The words are matched as plain strings, so a misspelt one
// still compiles.
GameObject& pausePanel(World& w, GameObject& root, GameManagerGP& gm) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "PausePanel", &page, {520, 420}, "PAUSED", ui::kBlue);
  ui::button(w, card, "ResumeButton", row(60), ui::kGreen, "RESUME", command(gm, "resume"));
  ui::button(w, card, "RestartButton", row(-30), ui::kBlue, "RESTART", command(gm, "restart"));
  ui::button(w, card, "HomeButton", row(-120), ui::kRed, "HOME", command(gm, "home"));
  page->setActive(false);
  return *page;
}

// A continue offer: watch a video, pay 1000 coins (the balance shown), or give up.
GameObject& offer(World& w, GameObject& root, GameManagerGP& gm, const char* name, const char* title,
                  const char* reason, const char* videoWord) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, name, &page, {640, 500}, title, ui::kRed);
  ui::text(w, card, "Reason", row(130, {580, 60}), reason, 30.0f);
  ui::button(w, card, "VideoButton", row(45, {440, 80}), ui::kGreen, "WATCH VIDEO TO CONTINUE",
             command(gm, videoWord), 28.0f);
  // The button has no label of its own, because the price, the coin and the balance are laid out
  // on it as children. Across its 440 width the price box starts at 20, the coin covers 250 to 290
  // and the balance 300 to 424.
  Button& pay =
      ui::button(w, card, "CoinButton", row(-50, {440, 80}), ui::kGold, "", handler(gm, "usecashtosave"));
  ui::text(w, pay.gameObject(), "Price", {{0, 0.5f}, {0, 0.5f}, {20, 0}, {240, 70}}, "CONTINUE: 1000", 26.0f,
           Text::Align::Left);
  ui::image(w, pay.gameObject(), "CoinIcon", {{1, 0.5f}, {1, 0.5f}, {-150, 0}, {40, 40}}, {1, 0.85f, 0.2f, 1},
            "coin", 0.0f);
  // Appended, not assigned: each offer shows its own copy of the balance, and the manager needs
  // them all to keep them equal.
  gm.totalcashavailable.push_back(ui::text(w, pay.gameObject(), "Balance",
                                           {{1, 0.5f}, {1, 0.5f}, {-16, 0}, {124, 70}}, "0", 26.0f,
                                           Text::Align::Right));
  ui::button(w, card, "GiveUpButton", row(-150, {300, 70}), {0.35f, 0.35f, 0.4f, 1}, "GIVE UP",
             handler(gm, "canceltimenfuelreward"), 28.0f);
  page->setActive(false);
  return *page;
}

GameObject& failedPage(World& w, GameObject& root, GameManagerGP& gm) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "LevelFailPanel", &page, {620, 520}, "LEVEL FAILED", ui::kRed);
  // Builds one label and value pair and returns the value text. The label's box ends 20 right of
  // the card's centre and the value starts at 40, so the columns meet with a gap of 20. The label
  // also serves as the object's name, as in "COINS" and "COINSValue".
  auto line = [&](const char* label, float y) -> Text& {
    ui::text(w, card, label, {{0.5f, 0.5f}, {1, 0.5f}, {20, y}, {260, 56}}, label, 30.0f, Text::Align::Right);
    return ui::text(w, card, std::string(label) + "Value", {{0.5f, 0.5f}, {0, 0.5f}, {40, y}, {200, 56}}, "0",
                    34.0f, Text::Align::Left, ui::kGold);
  };
  gm.nearmissrewardonfail = line("NEAR MISS", 120);
  gm.coinrewardonfail = line("COINS", 60);
  gm.totalrewardfail = line("TOTAL", 0);
  gm.totalrewardfail->bold = true;
  ui::button(w, card, "SkipButton", row(-85, {340, 64}), ui::kGold, "SKIP LEVEL",
             handler(gm, "skiplevelgameplaybutton"), 28.0f)
      .gameObject()
      .add<levelModesOnly>();
  // At -130 and 130 with a width of 230, the two buttons leave a gap of 30 between them.
  ui::button(w, card, "RestartButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-130, -185}, {230, 80}}, ui::kBlue,
             "RESTART", command(gm, "restart"));
  ui::button(w, card, "HomeButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {130, -185}, {230, 80}}, ui::kGreen, "HOME",
             command(gm, "home"));
  addWatchReplayButton(w, card, 0, -300);
  page->setActive(false);
  return *page;
}

}  // namespace

// Build order is stacking order here, so a page that must open over another has to be built after
// it.
void buildRacePages(World& w, GameObject& root, GameManagerGP& gm) {
  gm.objectivepanel = &startPanel(w, root, gm);
  gm.Pause_panel = &pausePanel(w, root, gm);
  gm.timerewardedpanel = &offer(w, root, gm, "TimeRewardedPanel", "TIME'S UP", "Out of time!", "wvgivetime");
  gm.fuelrewardedpanel =
      &offer(w, root, gm, "FuelRewardedPanel", "OUT OF FUEL", "The tank is empty!", "wvgivefuel");
  gm.damagerewardedpanel =
      &offer(w, root, gm, "DamageRewardedPanel", "WRECKED", "No lives left!", "wvgivelife");
  gm.Levelfail_panel = &failedPage(w, root, gm);
  buildEndPages(w, root, gm);  // above the failed page: its skip offer opens over it
  // Shown from the start, like the menu's: the scene's first frame is drawn
  // before the race set-up runs, and must not flash the bare road.
  gm.RemoveLoadingPanel = &cover(w, root, "RemoveLoadingPanel", "GET READY");
  // cover() returns its page switched off, so this one has to be switched on again.
  gm.RemoveLoadingPanel->setActive(true);
  // Built last, so it lies over all the other pages, and stays off until a load begins.
  gm.LoadingPanel = &cover(w, root, "LoadingPanel", "LOADING...");
}

}  // namespace rf
