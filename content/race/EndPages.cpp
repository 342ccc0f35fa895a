/*
 * Builds the five pages of a level's end and level skip under one root object and hands each to
 * the race manager, all of them hidden. Each builder fills its page completely, switches it off
 * and returns the outermost object, so showing or hiding that object moves the whole page. Most
 * buttons hold no logic: they send a word or a handler name to the manager, which decides what
 * happens. The car pop-up is the exception and closes itself. Texts and buttons that change later
 * are also stored in the manager's fields while the pages are being built.
 */
#include "content/race/EndPages.hpp"

#include "content/race/PageButtons.hpp"
#include "content/race/UiKit.hpp"
#include "content/replay/ReplayControls.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/RatingStars.hpp"

namespace rf {

namespace {

using pages::command;
using pages::handler;
using ui::Place;

// Anchor and pivot are both the centre, so x and y give the offset of the element's own centre
// from its parent's centre, with y upward. In a card 580 high, y = -290 is the lower edge.
Place at(float x, float y, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, size}; }

// Across the middle of the screen while the car runs out past the finish.
GameObject& congratsBanner(World& w, GameObject& root) {
  GameObject& banner = ui::stretched(w, root, "LevelwinCongrats");
  Image& band =
      ui::image(w, banner, "Band", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1400, 190}}, ui::kDark, "", 0.0f);
  // Anchored to the band's upper edge with a centred pivot, so the 8-unit strip lies half inside
  // and half outside the band. The bottom strip mirrors it.
  ui::image(w, band.gameObject(), "TopEdge", {{0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {1400, 8}}, ui::kGold, "",
            0.0f);
  ui::image(w, band.gameObject(), "BottomEdge", {{0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {1400, 8}}, ui::kGold, "",
            0.0f);
  for (float x : {-430.0f, 430.0f})
    ui::image(w, band.gameObject(), "Star", at(x, 0, {110, 110}), ui::kGold, "star", 0.0f);
  ui::text(w, band.gameObject(), "Title", at(0, 28, {760, 100}), "CONGRATULATIONS!", 76.0f,
           Text::Align::Center, ui::kGold)
      .bold = true;
  ui::text(w, band.gameObject(), "Subtitle", at(0, -50, {760, 50}), "LEVEL CLEARED", 36.0f).bold = true;
  banner.setActive(false);
  return banner;
}

// Five star buttons over an invisible image whose fill is the rating; the row
// lights the stars the fill reaches.
void starRow(World& w, GameObject& card, GameManagerGP& gm) {
  static const char* const kNames[] = {"OneStar", "TwoStar", "ThreeStar", "FourStar", "FiveStar"};
  static const char* const kWords[] = {"onestar", "twostar", "threestar", "fourstar", "fivestar"};
  // The zero colour keeps this image from being seen; it is here for its fill amount. It is as
  // wide as five steps of 96, so each fifth of the fill covers one star: a fill of 0.4 ends in the
  // gap between the second and third.
  Image& fill = ui::image(w, card, "RateUsStars", at(0, 25, {480, 96}), Vec4(0.0f), "", 0.0f);
  fill.fill = Image::Fill::Horizontal;
  fill.setFillAmount(0.0f);
  // The manager and the star row are given the same image, so the rating lives in one place, its
  // fill amount.
  gm.rateusStars = fill;
  auto& row = fill.gameObject().add<RatingStars>();
  row.fill = fill;
  for (int i = 0; i < 5; ++i) {
    // kNames and kWords are read by the same index and must stay in step. Centres run from -192 to
    // 192, leaving 8 units between the 88-wide buttons. The row's own unlit colour is used so that
    // the stars start out as unlit.
    Button& star = ui::button(w, fill.gameObject(), kNames[i], at(-192.0f + 96.0f * i, 0, {88, 88}),
                              row.unlit, "", command(gm, kWords[i]));
    Image* look = star.gameObject().get<Image>();
    look->sprite = "star";
    look->cornerRadius = 0.0f;
    // Added from left to right, so the position in the list matches the order in which the fill
    // reaches the stars.
    row.stars.emplace_back(*look);
  }
}

GameObject& ratingPage(World& w, GameObject& root, GameManagerGP& gm) {
  // ui::page returns the card and writes the enclosing page here. Content goes on the card;
  // visibility is switched on the page.
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "RateUsPanel", &page, {640, 480}, "RATE US", ui::kGold);
  ui::text(w, card, "Question", at(0, 130, {580, 60}), "Enjoying the ride? Give it some stars!", 30.0f);
  starRow(w, card, gm);
  // One to three stars offer to send the rating here, four or five the store page.
  gm.dummyrate = &ui::button(w, card, "DummyRateButton", at(0, -80, {340, 76}), ui::kBlue, "SUBMIT",
                             command(gm, "maybelater"))
                      .gameObject();
  // Has the same place and size as the submit button, so the two are alternatives. Neither is
  // hidden here, only the page around them.
  gm.rateusbtn = &ui::button(w, card, "RateUsButton", at(0, -80, {340, 76}), ui::kGreen, "RATE NOW",
                             command(gm, "gotorate"))
                      .gameObject();
  // Sends the same word as the submit button, so the manager handles both presses alike.
  ui::button(w, card, "MaybeLaterButton", at(0, -175, {300, 64}), {0.35f, 0.35f, 0.4f, 1}, "MAYBE LATER",
             command(gm, "maybelater"), 28.0f);
  page->setActive(false);
  return *page;
}

// A label on the left half and its value on the right half of a row.
Text& rewardLine(World& w, GameObject& card, const char* label, float y, float size = 30.0f) {
  // The pivots make the two texts meet near the middle: the label's right edge is at 20 and the
  // value's left edge at 40, leaving a 20-unit gap however long either text is.
  ui::text(w, card, label, {{0.5f, 0.5f}, {1, 0.5f}, {20, y}, {280, 52}}, label, size, Text::Align::Right);
  return ui::text(w, card, std::string(label) + "Value", {{0.5f, 0.5f}, {0, 0.5f}, {40, y}, {220, 52}}, "0",
                  size + 4.0f, Text::Align::Left, ui::kGold);
}

GameObject& completePage(World& w, GameObject& root, GameManagerGP& gm) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "LevelCompletePanel", &page, {680, 580}, "LEVEL COMPLETE", ui::kGreen);
  gm.levelRewardText = rewardLine(w, card, "LEVEL REWARD", 160);
  gm.nearmissrewardoncomplete = rewardLine(w, card, "NEAR MISS", 105);
  gm.coinrewardoncomplete = rewardLine(w, card, "COINS", 50);
  ui::image(w, card, "Rule", at(0, 15, {520, 3}), {1, 1, 1, 0.25f}, "", 0.0f);
  gm.totalrewardcomplete = rewardLine(w, card, "TOTAL", -20, 34.0f);
  gm.totalrewardcomplete->bold = true;

  // The caption is left empty because the icon and a left-aligned label are added as children. The
  // icon ends at 66 and the label starts at 84. As children they appear and vanish with the
  // button.
  Button& twice = ui::button(w, card, "DoubleRewardButton", at(0, -110, {480, 76}), ui::kGold, "",
                             command(gm, "wvdoublereward"));
  ui::image(w, twice.gameObject(), "VideoIcon", {{0, 0.5f}, {0, 0.5f}, {22, 0}, {44, 44}}, Vec4(1.0f),
            "video", 0.0f);
  ui::text(w, twice.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {84, 0}, {380, 70}}, "DOUBLE YOUR REWARD",
           30.0f, Text::Align::Left)
      .bold = true;
  gm.doublereward_btn = &twice.gameObject();

  ui::button(w, card, "RestartButton", at(-215, -215, {190, 80}), ui::kBlue, "RESTART",
             command(gm, "restart"), 28.0f);
  ui::button(w, card, "HomeButton", at(0, -215, {190, 80}), ui::kRed, "HOME", command(gm, "home"), 28.0f);
  ui::button(w, card, "NextButton", at(215, -215, {190, 80}), ui::kGreen, "NEXT", command(gm, "next"), 28.0f);
  // The card's lower edge is at -290, so this y puts the button below the card, though it is still
  // a child and hides with it.
  addWatchReplayButton(w, card, 0, -330);
  page->setActive(false);
  return *page;
}

// A side view of the unlocked car, drawn with rounded boxes in its paint.
void carSilhouette(World& w, GameObject& card, float y) {
  // The same values as the Sedan's paint in PlayerCars.cpp; change both together, or the picture
  // no longer matches the car.
  const Vec4 paint{0.12f, 0.32f, 0.8f, 1.0f};
  ui::image(w, card, "Cabin", at(-10, y + 34, {170, 50}), paint, "", 22.0f);
  ui::image(w, card, "Windows", at(-10, y + 36, {140, 34}), {0.55f, 0.7f, 0.85f, 1}, "", 14.0f);
  ui::image(w, card, "Body", at(0, y, {300, 56}), paint, "", 20.0f);
  ui::image(w, card, "Light", at(140, y + 6, {18, 14}), {1, 0.95f, 0.7f, 1}, "", 5.0f);
  // Centred on the body's lower edge, 28 below its middle, so half of each wheel shows beneath the
  // car.
  for (float x : {-90.0f, 90.0f}) {
    ui::image(w, card, "Wheel", at(x, y - 28, {64, 64}), {0.07f, 0.07f, 0.07f, 1}, "round", 0.0f);
    ui::image(w, card, "Rim", at(x, y - 28, {30, 30}), {0.7f, 0.7f, 0.72f, 1}, "round", 0.0f);
  }
}

// Over the complete page on the first completion of level 3; it closes by its own button.
GameObject& carUnlockPopUp(World& w, GameObject& root) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "CompletePopUp", &page, {580, 430}, "NEW CAR UNLOCKED", ui::kGold);
  carSilhouette(w, card, 50);
  ui::text(w, card, "Message", at(0, -65, {520, 50}), "The SEDAN is yours to drive!", 32.0f);
  // The callback keeps a reference it can test instead of the bare pointer, so a press after the
  // page has gone does nothing.
  const ObjRef self(*page);
  ui::button(w, card, "BackButton", at(0, -150, {260, 76}), ui::kGreen, "GREAT!", [self] {
    if (self) self->setActive(false);
  });
  page->setActive(false);
  return *page;
}

GameObject& skipOffer(World& w, GameObject& root, GameManagerGP& gm) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, root, "SkipLevelPanel", &page, {620, 440}, "SKIP LEVEL", ui::kBlue);
  ui::text(w, card, "Message", at(0, 100, {560, 100}),
           "Stuck here? Watch a video to skip\nthis level and open the next.", 30.0f);
  Button& video =
      ui::button(w, card, "VideoButton", at(0, -20, {440, 80}), ui::kGreen, "", command(gm, "wvskiplvl"));
  ui::image(w, video.gameObject(), "VideoIcon", {{0, 0.5f}, {0, 0.5f}, {24, 0}, {44, 44}}, Vec4(1.0f),
            "video", 0.0f);
  ui::text(w, video.gameObject(), "Label", {{0, 0.5f}, {0, 0.5f}, {84, 0}, {340, 70}}, "WATCH VIDEO TO SKIP",
           28.0f, Text::Align::Left)
      .bold = true;
  ui::button(w, card, "BackButton", at(0, -130, {300, 70}), {0.35f, 0.35f, 0.4f, 1}, "NO THANKS",
             handler(gm, "cancelskiplevelpanel"), 28.0f);
  page->setActive(false);
  return *page;
}

}  // namespace

void buildEndPages(World& w, GameObject& root, GameManagerGP& gm) {
  gm.Levelwin_congrats = &congratsBanner(w, root);
  gm.rateuspanel = &ratingPage(w, root, gm);
  gm.Levelcomplete_panel = &completePage(w, root, gm);
  // Built after the complete page, which it lies over, and under the same root.
  gm.completePopUp = &carUnlockPopUp(w, root);
  gm.skiplevelpanel = &skipOffer(w, root, gm);
}

}  // namespace rf
