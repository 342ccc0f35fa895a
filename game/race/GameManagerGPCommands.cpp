// The race pages' buttons: one command word each, compared in table order.
#include "engine/core/GameObject.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/services/AdController.hpp"

namespace rf {

namespace {

void askForVideo() {
  if (AdController::Instance) AdController::Instance->ShowRewardedAd();
}

}  // namespace

void GameManagerGP::buildCommandTable() {
  commands_ = {
      {"pause",
       [this] {
         setActive(audiosources, false);
         gamestarted = false;
         setActive(Gameplay_panel, false);
         setActive(Pause_panel, true);
         invoke("givedelay", 2.0f);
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
         resumeTimeScale();
         setActive(LoadingPanel, true);
         invoke("playgp", 1.0f);
       }},
      {"home",
       [this] {
         resumeTimeScale();
         setActive(LoadingPanel, true);
         invoke("playmm", 1.0f);
       }},
      {"start",
       [this] {
         setActive(objectivepanel, false);
         resumeTimeScale();
         startSequence(WaitForGameStart());
       }},
      {"wvgivelife",
       [this] {
         iswvforfinishedlife = true;
         askForVideo();
         sendEvent("watch_videoad_for_life");
       }},
      {"wvgivefuel",
       [this] {
         iswvforfinishedfuel = true;
         askForVideo();
         sendEvent("watch_videoad_for_fuel");
       }},
      {"wvgivetime",
       [this] {
         iswvforfinishedtime = true;
         askForVideo();
         sendEvent("watch_videoad_for_time");
       }},
  };
}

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

void GameManagerGP::playgp() { world().loadScene(world().sceneName()); }
void GameManagerGP::playmm() { world().loadScene("MainMenu"); }

}  // namespace rf
