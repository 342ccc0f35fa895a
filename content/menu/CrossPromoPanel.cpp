// The cross-promotion panel: six of the maker's other games, one shown at a
// time, each a small picture drawn from shapes, opening its store page.
#include <string>

#include "content/menu/LaterKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "engine/config/Config.hpp"
#include "game/frontend/cpsScript.hpp"

namespace rf {

namespace {

using ui::Place;

// The look and store id of one advertised game. The icon is drawn twice, as the emblem and as its
// shadow, while smallIcon is repeated for the shapes in the sky.
struct Promo {
  const char* title;
  Vec4 sky, ground;
  const char* icon;
  Vec4 iconColour;
  const char* smallIcon;  // scattered behind the big one
  const char* id;         // the store id of its page
};

// The order matters: entry i pairs with item i of the links.promotions setting, and its button is
// named and reported as number i + 1. Moving an entry means moving its configured link as well.
const Promo kPromos[] = {
    {"STAR HOPPER",
     {0.1f, 0.12f, 0.35f, 1},
     {0.2f, 0.16f, 0.4f, 1},
     "star",
     {1, 0.85f, 0.3f, 1},
     "star",
     "com.roadflick.starhopper"},
    {"COIN CANYON",
     {0.95f, 0.6f, 0.3f, 1},
     {0.7f, 0.35f, 0.18f, 1},
     "coin",
     {1, 0.85f, 0.2f, 1},
     "coin",
     "com.roadflick.coincanyon"},
    {"NITRO NIGHTS",
     {0.08f, 0.05f, 0.2f, 1},
     {0.15f, 0.15f, 0.2f, 1},
     "nitro",
     {0.3f, 0.8f, 1, 1},
     "round",
     "com.roadflick.nitronights"},
    {"MAGNET MINER",
     {0.35f, 0.55f, 0.7f, 1},
     {0.4f, 0.3f, 0.25f, 1},
     "magnet",
     {0.9f, 0.25f, 0.25f, 1},
     "round",
     "com.roadflick.magnetminer"},
    {"HEART RALLY",
     {0.95f, 0.55f, 0.7f, 1},
     {0.4f, 0.7f, 0.35f, 1},
     "heart",
     {0.9f, 0.15f, 0.3f, 1},
     "heart",
     "com.roadflick.heartrally"},
    {"FUEL RUN",
     {0.55f, 0.8f, 0.95f, 1},
     {0.85f, 0.75f, 0.45f, 1},
     "fuel",
     {0.85f, 0.2f, 0.15f, 1},
     "round",
     "com.roadflick.fuelrun"},
};
constexpr int kPromoCount = static_cast<int>(std::size(kPromos));

Place at(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

void picture(World& w, GameObject& button, const Promo& p) {
  GameObject& b = button;
  // The sky reaches down to -49 and the ground up to -21. This overlap of 28 keeps their rounded
  // corners from leaving gaps at the horizon.
  ui::image(w, b, "Sky", at({0, 18}, {300, 134}), p.sky, "", 14.0f);
  ui::image(w, b, "Ground", at({0, -48}, {300, 54}), p.ground, "", 14.0f);
  // A few small shapes in the sky, then the game's big emblem.
  const Vec2 spots[] = {{-115, 55}, {-70, 25}, {95, 60}, {120, 15}};
  for (int i = 0; i < 4; ++i)
    ui::image(w, b, "Spark" + std::to_string(i), at(spots[i], {18.0f + 6 * (i % 2), 18.0f + 6 * (i % 2)}),
              {1, 1, 1, 0.45f}, p.smallIcon, 0.0f);
  // The same shape in faint black, 4 units right of and 4 below the emblem, reads as its shadow.
  ui::image(w, b, "EmblemShadow", at({4, 8}, {86, 86}), {0, 0, 0, 0.35f}, p.icon, 0.0f);
  ui::image(w, b, "Emblem", at({0, 12}, {86, 86}), p.iconColour, p.icon, 0.0f);
  Text& title = ui::text(w, b, "Title", at({0, -50}, {280, 40}), p.title, 26.0f);
  title.bold = true;
  title.clip = true;
}

}  // namespace

GameObject& buildCrossPromoPanel(World& w, GameObject& parent, Mainmenu& /*menu*/) {
  GameObject& panel = ui::rect(w, parent, "CrossPromo", {{1, 0}, {1, 0}, {-24, 24}, {300, 190}});
  auto& promo = panel.add<cpsScript>();
  ui::text(w, panel, "MoreGames", {{0.5f, 1}, {0.5f, 0}, {0, 4}, {300, 30}}, "OUR OTHER GAMES", 22.0f,
           Text::Align::Center, ui::kGold)
      .bold = true;
  const Config* config = w.service<Config>();
  // With no Config service the list is empty, and every game then uses its fallback address.
  const auto urls = config ? config->getStrings("links.promotions") : std::vector<std::string>{};
  const Ref<cpsScript> ref(promo);
  for (int i = 0; i < kPromoCount; ++i) {
    const std::string fallback =
        std::string("https://play.google.com/store/apps/details?id=") + kPromos[i].id;
    // Falls back per game, when the list is too short or its item is empty. With two configured
    // items, the second empty, only game 0 uses the setting. The length is tested before urls[i]
    // is read.
    promo.storePages.push_back(i < static_cast<int>(urls.size()) && !urls[i].empty() ? urls[i] : fallback);
    // All the buttons share one spot and none is hidden here, so showing one at a time is left to
    // cpsScript.
    Button& b = ui::button(w, panel, "Promo" + std::to_string(i + 1), at({0, -15}, {300, 160}),
                           menukit::kBackdrop, "", [ref, i] {
                             // PromoGame counts from 1, so the first button passes 1 while its
                             // page is storePages[0].
                             if (ref) ref->PromoGame(i + 1);
                           });
    picture(w, b.gameObject(), kPromos[i]);
    // One button and one store page are added per pass, so both lists keep the same length and
    // order.
    promo.PromotionlButtons.push_back(&b.gameObject());
  }
  return panel;
}

}  // namespace rf
