/*
 * Passes the race manager's instance state to a visitor field by field, so code holding only the
 * visitor can reach it. References to scene objects and HUD parts come mostly first, then the fuel
 * table, counters, flags and saved pose. The static request flags, the templates, the music clips,
 * the store URL and the command table are not visited.
 */
#include "engine/core/Reflect.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

void GameManagerGP::reflect(FieldVisitor& v) {
  RF_REF(v, mainplayer);
  RF_REFS(v, players);
  RF_REF(v, Player_car);
  RF_REF(v, spawnLocation);
  RF_REF(v, cam_one);
  RF_REF(v, startingCutscene);
  RF_REFS(v, qualitycheckcam);
  RF_REF(v, instantiateFinalpoint);
  RF_REF(v, curve_controller);
  RF_REF(v, horizxontalslider);
  RF_REF(v, verticalslider);
  // Bend targets drawn by changingcurves; the sliders above hold the current bend, which
  // easeRoadBend moves toward them.
  RF_FIELD(v, horvalue);
  RF_FIELD(v, vervalue);
  RF_REF(v, goooo);
  RF_REF(v, mainsource);
  RF_REF(v, audiosources);

  RF_REF(v, RemoveLoadingPanel);
  RF_REF(v, objectivepanel);
  RF_REF(v, ObjectiveText);
  RF_REF(v, Gameplay_panel);
  RF_REF(v, timerobject);
  RF_REF(v, fuelobject);
  RF_REF(v, fuelslider);
  RF_REF(v, freeModeBestDistance);
  RF_REF(v, bestDistance);
  RF_REF(v, reviveText);
  RF_REF(v, healthbar);
  RF_REF(v, coinshow);
  RF_REF(v, Pause_panel);
  RF_REF(v, timerewardedpanel);
  RF_REF(v, fuelrewardedpanel);
  RF_REF(v, damagerewardedpanel);
  RF_REFS(v, totalcashavailable);
  RF_REF(v, Levelfail_panel);
  RF_REF(v, nearmissrewardonfail);
  RF_REF(v, coinrewardonfail);
  RF_REF(v, totalrewardfail);
  RF_REF(v, Levelwin_congrats);
  RF_REF(v, rateuspanel);
  RF_REF(v, rateusStars);
  RF_REF(v, dummyrate);
  RF_REF(v, rateusbtn);
  RF_REF(v, Levelcomplete_panel);
  RF_REF(v, levelRewardText);
  RF_REF(v, nearmissrewardoncomplete);
  RF_REF(v, coinrewardoncomplete);
  RF_REF(v, totalrewardcomplete);
  RF_REF(v, doublereward_btn);
  RF_REF(v, completePopUp);
  RF_REF(v, skiplevelpanel);
  RF_REF(v, LoadingPanel);
  RF_REF(v, MagnetBar);
  RF_REF(v, magnetbarstatus);
  RF_REF(v, NosBar);
  RF_REF(v, Nosbarstatus);

  RF_FIELD(v, fuelvalues);
  // Can drop below zero, as crashes still count while the life offer is pending: at -1, a continue
  // adds 4 and leaves 3.
  RF_FIELD(v, reviveChances);
  RF_FIELD(v, coinreward);
  RF_FIELD(v, lvlReward);
  RF_FIELD(v, totalrewarded);
  RF_FIELD(v, totalrewardedfail);
  // Set while an offer is due or open and once the level is cleared, which keeps a second offer
  // from opening.
  RF_FIELD(v, showonce);
  RF_FIELD(v, isGameComplete);
  RF_FIELD(v, isGameover);
  RF_FIELD(v, notGenerated);
  // Pose saved by openOffer and restored by continueFrom.
  RF_FIELD(v, temppos);
  RF_FIELD(v, temprot);
}

}  // namespace rf
