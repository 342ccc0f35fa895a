// The controls page: every action's key and gamepad control, with a way to
// change each by pressing the new one and to go back to the defaults.
#include <string>

#include "content/menu/LaterKit.hpp"
#include "content/menu/SettingsParts.hpp"
#include "game/frontend/ControlsList.hpp"

namespace rf {

namespace {

using ui::Place;
constexpr int kRows = 8;
// Row i is centred at 170 - 54 * i, so the eighth sits at -208 and its lower edge at -232. The
// footer is centred at -320 + 20 + 30 = -270 and reaches up to -240, which leaves 8 units between
// them. A ninth row would run into the footer, so adding one means changing these sizes too.
constexpr float kRowHeight = 54.0f, kTop = 170.0f;
constexpr float kCardWidth = 1080.0f, kRowWidth = 1040.0f;
constexpr float kCardHeight = 640.0f;
constexpr float kMargin = (kCardWidth - kRowWidth) / 2;  // the rows' inset from the card's edge
constexpr float kChangeWidth = 140.0f;
constexpr float kFooterHeight = 60.0f;
constexpr float kFooterY = -kCardHeight / 2 + kMargin + kFooterHeight / 2;  // the bottom row of the card

Place at(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

// Makes one column's text, empty at first, centred at x within the row. Clipping keeps a long key
// name from running into the next column.
Text& cell(World& w, GameObject& row, const char* name, float x, float width, Vec4 colour = Vec4(1.0f)) {
  Text& t = ui::text(w, row, name, at({x, 0}, {width, 44}), "", 24.0f, Text::Align::Left, colour);
  t.clip = true;
  return t;
}

}  // namespace

GameObject& buildControlsPage(World& w, GameObject& parent, GameObject& returnTo) {
  GameObject* page = nullptr;
  GameObject& card =
      menukit::page(w, parent, "ControlsPage", &page, {kCardWidth, kCardHeight}, "CONTROLS", ui::kBlue);
  auto& list = card.add<ControlsList>();
  const float headY = kTop + 50;
  ui::text(w, card, "ActionHead", at({-330, headY}, {300, 36}), "ACTION", 22.0f, Text::Align::Left,
           ui::kGold);
  ui::text(w, card, "KeysHead", at({-40, headY}, {260, 36}), "KEYS", 22.0f, Text::Align::Left, ui::kGold);
  ui::text(w, card, "PadHead", at({230, headY}, {260, 36}), "GAMEPAD", 22.0f, Text::Align::Left, ui::kGold);
  // The callbacks capture this reference and test it on each click, so a click does nothing once
  // the list is gone.
  const Ref<ControlsList> ref(list);
  for (int i = 0; i < kRows; ++i) {
    GameObject& row =
        ui::rect(w, card, "Row" + std::to_string(i), at({0, kTop - i * kRowHeight}, {kRowWidth, 48}));
    ui::image(w, row, "Stripe", at({0, 0}, {kRowWidth, 48}), i % 2 ? menukit::kTileDark : menukit::kTile, "",
              8.0f);
    ControlsList::Row r;
    r.root = &row;
    r.label = &cell(w, row, "Action", -330, 280);
    r.keys = &cell(w, row, "Keys", -40, 260, ui::kGold);
    r.pad = &cell(w, row, "Pad", 230, 200, menukit::kMuted);
    // The centre works out at 520 - 8 - 70 = 442, so the button covers 372 to 512 and clears the
    // pad column, which ends at 330.
    Button& change = ui::button(
        w, row, "Change" + std::to_string(i),
        at({kRowWidth / 2 - 8 - kChangeWidth / 2, 0}, {kChangeWidth, 40}), ui::kBlue, "CHANGE",
        [ref, i] {
          if (ref) ref->rebind(i);
        },
        20.0f);
    r.change = &change;
    // The result of the lookup is used without a check, so the button's caption child must exist
    // and be called Label.
    r.changeLabel = change.gameObject().findChild("Label")->get<Text>();
    // Rows are added in loop order, so rows[i] is the row whose button calls rebind(i).
    list.rows.push_back(r);
  }
  Text& message = ui::text(w, card, "Message", at({-170, kFooterY}, {720, 40}), "", 22.0f, Text::Align::Left);
  message.clip = true;
  list.message = &message;
  constexpr float kResetWidth = 300.0f;
  list.resetButton =
      &ui::button(
           w, card, "ResetControls",
           at({kCardWidth / 2 - kMargin - kResetWidth / 2, kFooterY}, {kResetWidth, kFooterHeight}),
           menukit::kGrey, "RESET TO DEFAULTS",
           [ref] {
             if (ref) ref->resetToDefaults();
           },
           24.0f)
           .gameObject();
  menukit::bandButton(w, card, "BackButton", "BACK", false, [p = ObjRef(page), back = ObjRef(returnTo)] {
    if (p) p->setActive(false);
    if (back) back->setActive(true);
  });
  // Hidden only once everything is built. The caller gets the whole page, not the card, so
  // switching it on or off takes the card with it.
  page->setActive(false);
  return *page;
}

}  // namespace rf
