/*
 * Builds the object trees of the first two scenes in code. Each scene makes its own canvas for the
 * visible parts and a separate object for the component that runs it. The splash creates its
 * loader first, because the notice's buttons call back into it, then hands it the policy address,
 * the notice and the loading cover. Both panels are built hidden, so neither appears until it is
 * activated.
 */
#include "content/menu/StartScenes.hpp"

#include "content/menu/MenuKit.hpp"
#include "engine/config/Config.hpp"
#include "game/frontend/AAA.hpp"
#include "game/frontend/loader.hpp"

namespace rf {

namespace {

using ui::Place;

constexpr const char* kPrivacyPolicy = "https://roadflick.example.com/privacy";

GameObject& canvas(World& w) {
  GameObject& c = w.create("Canvas");
  c.add<Canvas>();
  return c;
}

GameObject& privacyNotice(World& w, GameObject& root, loader& splash) {
  GameObject& page = ui::stretched(w, root, "PrivacyPanel");
  auto& back = page.add<Image>();
  back.color = menu::kCover;
  // The backdrop fills the canvas and takes the pointer, so clicks beside the card do not reach
  // what lies behind.
  back.raycastTarget = true;
  ui::text(w, page, "Brand", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {900, 90}}, "ROADFLICK", 64.0f).bold =
      true;
  GameObject& card = ui::image(w, page, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {760, 440}},
                               menu::kPanelLight, "", 24)
                         .gameObject();
  ui::text(w, card, "Title", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -30}, {700, 60}}, "YOUR PRIVACY", 40.0f).bold =
      true;
  ui::text(w, card, "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {680, 200}},
           "Roadflick keeps your progress on this computer and counts\n"
           "which modes and roads are played, to make the game better.\n"
           "Nothing is shared that names you. Read the whole policy\n"
           "before you go on.",
           25.0f, Text::Align::Center, menu::kInk);
  // The handlers are kept by the buttons after this function returns, so each holds a Ref and
  // tests it before calling the loader.
  Ref<loader> target(splash);
  // Each button is 300 wide and centred 170 from the middle, which leaves a gap of 40 between
  // them.
  ui::button(
      w, card, "ReadPolicyButton", {{0.5f, 0.0f}, {0.5f, 0.0f}, {-170, 40}, {300, 76}}, menu::kMuted,
      "READ POLICY",
      [target] {
        if (target) target->Readpolicy();
      },
      28.0f);
  ui::button(
      w, card, "AcceptButton", {{0.5f, 0.0f}, {0.5f, 0.0f}, {170, 40}, {300, 76}}, ui::kGreen, "ACCEPT",
      [target] {
        if (target) target->Acceptit();
      },
      32.0f);
  page.setActive(false);
  return page;
}

}  // namespace

void buildFirstScene(World& w) {
  GameObject& root = canvas(w);
  GameObject& card = ui::stretched(w, root, "StudioCard");
  card.add<Image>().color = menu::kCover;
  ui::text(w, card, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1000, 130}}, "ROADFLICK", 110.0f).bold =
      true;
  ui::text(w, card, "Line", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {900, 50}}, "weave through the traffic",
           32.0f, Text::Align::Center, ui::kGold);
  w.create("AAA").add<AAA>();
}

void buildSplashScene(World& w) {
  GameObject& root = canvas(w);
  auto& splash = w.create("loader").add<loader>();
  // The config service may be absent. The built-in address then serves directly, and it is also
  // the default passed for the lookup, so both paths set the field.
  if (const Config* config = w.service<Config>())
    splash.privacyPolicyUrl = config->getString("links.privacyPolicy", kPrivacyPolicy);
  else
    splash.privacyPolicyUrl = kPrivacyPolicy;
  splash.privacypanel = &privacyNotice(w, root, splash);
  GameObject& loading = menu::loadingCover(w, root, "LoadingPanel", "starting the engine...");
  loading.setActive(false);
  splash.loadingpanel = &loading;
}

}  // namespace rf
