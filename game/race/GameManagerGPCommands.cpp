// The race pages' buttons: one command word each, compared in table order.
#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/services/AdController.hpp"

namespace rf {

namespace {

constexpr float kSceneChangeSeconds = 1.0f;
constexpr int kLastLevel = 30;

void askForVideo() {
  if (AdController::Instance) AdController::Instance->ShowRewardedAd();
}

}  // namespace

void GameManagerGP::buildCommandTable() {
  auto video = [this](bool& flag, const char* event) {
    return [this, &flag, event] {
      flag = true;
      askForVideo();
      if (event) sendEvent(event);
    };
  };
  auto stars = [this](int n) { return [this, n] { showStars(n); }; };
  commands_ = {
      {"pause",
       [this] {
         setActive(audiosources, false);
         gamestarted = false;
         setActive(Gameplay_panel, false);
         setActive(Pause_panel, true);
         stopTimeAfter(2.0f);
         sendEvent("gameplay_pause_pressed");
       }},
      {"resume",
       [this] {
         setActive(audiosources, true);
         resumeTimeScale();
         gamestarted = true;
         setActive(Pause_panel, false);
         setActive(Gameplay_panel, true);
       }},
      {"restart",
       [this] {
         if (leavingScene()) return;
         dropAllRequests();
         resumeTimeScale();
         setActive(LoadingPanel, true);
         invoke("playgp", kSceneChangeSeconds);
       }},
      {"home",
       [this] {
         if (leavingScene()) return;
         dropAllRequests();
         resumeTimeScale();
         setActive(LoadingPanel, true);
         invoke("playmm", kSceneChangeSeconds);
       }},
      {"next",
       [this] {
         if (leavingScene()) return;
         dropAllRequests();
         resumeTimeScale();
         // The last level (or a stray number past it) goes back to the menu, never to a level 31.
         if (Mainmenu::lvlnumber >= kLastLevel) {
           setActive(LoadingPanel, true);
           invoke("playmm", kSceneChangeSeconds);
           return;
         }
         Mainmenu::lvlnumber += 1;
         setActive(LoadingPanel, true);
         invoke("playgp", kSceneChangeSeconds);
       }},
      {"maybelater", [this] { LevelCompletedFun(); }},
      {"start",
       [this] {
         setActive(objectivepanel, false);
         resumeTimeScale();
         startSequence(WaitForGameStart());
       }},
      {"onestar", stars(1)},
      {"twostar", stars(2)},
      {"threestar", stars(3)},
      {"fourstar", stars(4)},
      {"fivestar", stars(5)},
      {"gotorate",
       [this] {
         openStorePage();
         LevelCompletedFun();
       },
       true},
      {"wvskiplvl", video(iswvforskiplvlreward, nullptr), true},
      {"wvdoublereward", video(iswvfordoublereward, "doublereward_button_pressed")},
      {"wvgivelife", video(iswvforfinishedlife, "watch_videoad_for_life")},
      {"wvgivefuel", video(iswvforfinishedfuel, "watch_videoad_for_fuel")},
      {"wvgivetime", video(iswvforfinishedtime, "watch_videoad_for_time")},
  };
}

// A second press while the cover shows must not change the scene twice (a
// second "next" would skip a level).
bool GameManagerGP::leavingScene() const { return isInvoking("playgp") || isInvoking("playmm"); }

void GameManagerGP::Gameplay_Buttons(const std::string& btn_name) {
  // A copy: a row may change the table's owner (a scene change never runs here,
  // but a row is free to rebuild rows).
  const std::vector<CommandRow> rows = commands_;
  for (const CommandRow& row : rows) {
    if (row.word != btn_name) continue;
    row.run();
    if (row.stop) return;
  }
}

// A scene change starts with time running and no stop pending: the next
// scene must never begin frozen by a stop this race scheduled.
void GameManagerGP::playgp() {
  dropAllRequests();
  resumeTimeScale();
  world().loadScene(world().sceneName());
}
void GameManagerGP::playmm() {
  dropAllRequests();
  resumeTimeScale();
  world().loadScene("MainMenu");
}

}  // namespace rf
