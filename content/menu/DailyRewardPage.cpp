// The daily-reward page: ten day tiles, each with its countdown, claim button
// and marks, run by DailyReward; the clock reader it needs lives across scenes.
#include <string>

#include "content/menu/LaterKit.hpp"
#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "engine/config/Config.hpp"
#include "game/frontend/ClockText.hpp"
#include "game/frontend/DailyReward.hpp"
#include "game/frontend/TimeManager.hpp"

namespace rf {

namespace {

using ui::Place;
constexpr int kSlots = 10;

// Countdown lengths per day, "H:M:S"; the settings file may give others.
const char* const kCountdowns[kSlots] = {"00:01:00", "00:10:00", "00:30:00", "01:00:00", "02:00:00",
                                         "04:00:00", "06:00:00", "08:00:00", "12:00:00", "23:00:00"};

int countdownSeconds(const World& w, int slot) {
  std::string text = kCountdowns[slot];
  if (const Config* c = w.service<Config>()) {
    const auto list = c->getStrings("dailyReward.countdowns");
    if (slot < static_cast<int>(list.size()) && clocktext::secondsOfDay(list[slot])) text = list[slot];
  }
  return *clocktext::secondsOfDay(text);
}

Place at(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

// A claimed day: the day's title stays, and below it, in place of the coin, the
// countdown and the button (all covered), a tick, "CLAIMED" and what it paid.
GameObject& buildClaimedMark(World& w, GameObject& tile, int i) {
  GameObject& mark =
      ui::image(w, tile, "Claimed", at({0, -21}, {184, 160}), {0.05f, 0.24f, 0.11f, 1.0f}, "", 16.0f)
          .gameObject();
  ui::image(w, mark, "Tick", at({0, 36}, {58, 58}), ui::kGreen, "check", 0.0f);
  ui::text(w, mark, "ClaimedLabel", at({0, -18}, {176, 36}), "CLAIMED", 28.0f, Text::Align::Center,
           ui::kGreen)
      .bold = true;
  ui::text(w, mark, "Paid", at({0, -54}, {176, 28}),
           "+" + std::to_string(Mainmenu::kDailyRewardStep * (i + 1)), 22.0f, Text::Align::Center,
           {0.78f, 0.92f, 0.8f, 1.0f});
  return mark;
}

void buildSlot(World& w, GameObject& grid, DailyReward& rewards, int i) {
  const float x = -416.0f + (i % 5) * 208.0f, y = i < 5 ? 95.0f : -135.0f;
  GameObject& slot = ui::rect(w, grid, "Day" + std::to_string(i + 1), at({x, y}, {196, 214}));
  GameObject& glow = ui::image(w, slot, "DoClaim", at({0, 0}, {196, 214}), ui::kGold, "", 20.0f).gameObject();
  Image& tile = ui::image(w, slot, "Tile", at({0, 0}, {184, 202}), menukit::kTile, "", 16.0f);
  GameObject& t = tile.gameObject();
  ui::text(w, t, "DayLabel", at({0, 78}, {180, 34}), "DAY " + std::to_string(i + 1), 26.0f).bold = true;
  ui::image(w, t, "Coin", at({0, 34}, {50, 50}), {1.0f, 0.85f, 0.2f, 1.0f}, "coin", 0.0f);
  ui::text(w, t, "Amount", at({0, -4}, {180, 32}), std::to_string(Mainmenu::kDailyRewardStep * (i + 1)),
           28.0f, Text::Align::Center, ui::kGold)
      .bold = true;
  GameObject& timer =
      ui::image(w, t, "Timer", at({0, -40}, {150, 34}), menukit::kBackdrop, "", 17.0f).gameObject();
  const int length = countdownSeconds(w, i);
  ui::fillText(w, timer, "Countdown", clocktext::countdownText(static_cast<float>(length)), 22.0f);
  Button& claim = ui::button(
      w, t, "ClaimButton", at({0, -78}, {170, 40}), ui::kGreen, "CLAIM",
      [r = Ref<DailyReward>(rewards)] {
        if (r) r->rewardClicked();
      },
      24.0f);
  GameObject& lock =
      ui::image(w, t, "Later", {{1, 1}, {1, 1}, {-8, -8}, {30, 30}}, menukit::kMuted, "lock", 0.0f)
          .gameObject();
  GameObject& claimed = buildClaimedMark(w, t, i);
  rewards.timer.push_back(&timer);
  rewards.dailyRewardButton.push_back(&claim);
  rewards.alreadyClaimed.push_back(&claimed);
  rewards.doClaim.push_back(&glow);
  rewards.futureclaim.push_back(&lock);
  rewards.hours.push_back(length / 3600);
  rewards.minutes.push_back(length / 60 % 60);
  rewards.seconds.push_back(length % 60);
}

}  // namespace

GameObject& buildDailyRewardPage(World& w, GameObject& parent, Mainmenu& mm) {
  // The first menu start places it; later ones find it and their copy goes.
  w.create("TimeManager").add<TimeManager>();
  GameObject* page = nullptr;
  GameObject& card =
      menukit::page(w, parent, "DailyRewardPage", &page, {1080, 600}, "DAILY REWARDS", ui::kGold);
  // On an object that is always active, so it starts with the menu scene
  // (before the menu's own first-run step) even while the page is hidden.
  auto& rewards = w.create("DailyReward", &parent).add<DailyReward>();
  for (int i = 0; i < kSlots; ++i) buildSlot(w, card, rewards, i);
  Text& behind = ui::text(w, card, "ClockBehind", at({0, -268}, {1040, 40}),
                          "Your device clock reads an earlier day than the countdown began. "
                          "It resumes when the clock is right.",
                          22.0f, Text::Align::Center, ui::kRed);
  behind.clip = true;
  rewards.clockBehindNotice = &behind.gameObject();
  // The balance the claims pay into.
  if (GameObject* band = card.findChild("TitleBand"))
    menu::coinPill(w, *band, mm, {{1.0f, 0.5f}, {1.0f, 0.5f}, {-16, 0}, {230, 56}});
  menukit::bandButton(w, card, "BackButton", "BACK", false,
                      menu::command(mm, "dailyrewardback", menukit::hide(*page)));
  page->setActive(false);
  return *page;
}

}  // namespace rf
