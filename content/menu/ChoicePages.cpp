// The mode choice (time, fuel, free) and the road choice (desert, snow, city).
#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "content/menu/RoadPictures.hpp"
#include "content/race/RaceSounds.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

using menu::command;
using ui::Place;

// One card's fixed data, shared by both pages. The name becomes the button's object name, and word
// is what a click hands to command, so it is not a caption. Only the mode loop reads sprite, which
// is why the roads leave it empty.
struct Choice {
  const char* name;
  const char* title;
  const char* line;
  const char* word;
  const char* sprite;
  Vec4 colour;
};

constexpr float kCardWidth = 320.0f;
constexpr float kCardGap = 34.0f;

// Keeps the middle card centred and sets its neighbours one step of 320 + 34 = 354 to each side:
// index 0 lands at x -354, 1 at 0 and 2 at 354. Subtracting 1 from the index centres a row of
// exactly three cards.
Place card(int index, float height) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {(index - 1) * (kCardWidth + kCardGap), -20}, {kCardWidth, height}};
}

Button& choiceCard(World& w, GameObject& page, Mainmenu& mm, int index, const Choice& c, float height,
                   std::function<void()> also = {}) {
  // The button gets an empty caption because the title and line are added below as separate texts.
  Button& b = ui::button(w, page, c.name, card(index, height), menu::kPanel, "",
                         command(mm, c.word, std::move(also)));
  GameObject& o = b.gameObject();
  o.get<Image>()->cornerRadius = 22.0f;
  ui::image(w, o, "Band", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {kCardWidth, 14}}, c.colour, "", 7);
  // Heights here count up from the card's bottom edge. The line fills 28 to 92 and the title
  // starts at 92, so a taller line needs a higher title.
  ui::text(w, o, "Title", {{0.5f, 0}, {0.5f, 0}, {0, 92}, {kCardWidth - 20, 56}}, c.title, 40.0f).bold = true;
  ui::text(w, o, "Line", {{0.5f, 0}, {0.5f, 0}, {0, 28}, {kCardWidth - 30, 64}}, c.line, 22.0f,
           Text::Align::Center, menu::kInk);
  return b;
}

}  // namespace

void buildModePage(World& w, GameObject& canvas, Mainmenu& mm) {
  GameObject& page =
      menu::titledPage(w, canvas, "ModeSelectionPanel", "CHOOSE A MODE", command(mm, "modesback"));
  const Choice modes[] = {
      {"TimeModeButton", "TIME", "beat the clock\nto the finish", "modeone", "star", ui::kBlue},
      {"FuelModeButton", "FUEL", "reach the finish\nbefore the tank runs dry", "modetwo", "fuel", ui::kGold},
      {"FreeModeButton", "FREE", "no finish line:\ndrive as far as you can", "modethree", "nitro",
       ui::kGreen},
  };
  for (int i = 0; i < 3; ++i) {
    Button& b = choiceCard(w, page, mm, i, modes[i], 380);
    // Hangs from the card's top: on a 380 high card it covers heights 330 down to 180, clear of
    // the title, which ends at 148.
    Image& disc = ui::image(w, b.gameObject(), "IconDisc", {{0.5f, 1}, {0.5f, 1}, {0, -50}, {150, 150}},
                            modes[i].colour, "round", 0);
    ui::image(w, disc.gameObject(), "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {92, 92}}, Vec4(1.0f),
              modes[i].sprite, 0);
  }
  mm.ModeSelectionPanel = &page;
  page.setActive(false);
}

void buildEnvironmentPage(World& w, GameObject& canvas, Mainmenu& mm) {
  GameObject& page = menu::titledPage(w, canvas, "EnvironmentSelectionPanel", "CHOOSE A ROAD",
                                      command(mm, "environmentback"));
  const Choice roads[] = {
      {"DesertButton", "DESERT", "canyon bridge, gas station", "envone", "", {0.9f, 0.6f, 0.25f, 1}},
      {"SnowButton", "SNOW", "tunnel, frozen river", "envtwo", "", {0.6f, 0.8f, 1.0f, 1}},
      {"CityButton", "CITY", "rail bridge, night lights", "envthree", "", {0.65f, 0.45f, 0.9f, 1}},
  };
  for (int i = 0; i < 3; ++i) {
    // In free mode a road starts the race's loading cover: the race's sounds are
    // made behind it, where no shown frame waits for them.
    Button& b = choiceCard(w, page, mm, i, roads[i], 420, [&w] {
      // The mode is read at the click, not while the page is built, so it reflects the choice
      // stored by then.
      if (readPref(w, keys::Mode) == keys::FreeMode) prepareRaceSounds();
    });
    Image& picture = ui::image(w, b.gameObject(), "Picture", {{0.5f, 1}, {0.5f, 1}, {0, -26}, {290, 210}},
                               roads[i].colour, "", 14);
    picture.gameObject().setName("RoadPicture");
    // The index alone says which road to draw, so the order of the roads table must match the
    // numbering addRoadPicture uses.
    addRoadPicture(w, picture.gameObject(), i);
  }
  mm.EnvironmentSelectionPanel = &page;
  page.setActive(false);
}

}  // namespace rf
