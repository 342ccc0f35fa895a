#include "engine/core/Reflect.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

void GameManagerGP::reflect(FieldVisitor& v) {
  reflectRef(v, "mainplayer", mainplayer);
  reflectRefs(v, "players", players);
  reflectRef(v, "Player_car", Player_car);
  reflectRef(v, "spawnLocation", spawnLocation);
  reflectRef(v, "cam_one", cam_one);
  reflectRef(v, "startingCutscene", startingCutscene);
  reflectRefs(v, "qualitycheckcam", qualitycheckcam);
  reflectRef(v, "instantiateFinalpoint", instantiateFinalpoint);
  reflectRef(v, "curve_controller", curve_controller);
  reflectRef(v, "horizxontalslider", horizxontalslider);
  reflectRef(v, "verticalslider", verticalslider);
  v.field("horvalue", horvalue);
  v.field("vervalue", vervalue);
  reflectRef(v, "goooo", goooo);
  reflectRef(v, "mainsource", mainsource);
  reflectRef(v, "audiosources", audiosources);

  reflectRef(v, "RemoveLoadingPanel", RemoveLoadingPanel);
  reflectRef(v, "objectivepanel", objectivepanel);
  reflectRef(v, "ObjectiveText", ObjectiveText);
  reflectRef(v, "Gameplay_panel", Gameplay_panel);
  reflectRef(v, "timerobject", timerobject);
  reflectRef(v, "fuelobject", fuelobject);
  reflectRef(v, "fuelslider", fuelslider);
  reflectRef(v, "freeModeBestDistance", freeModeBestDistance);
  reflectRef(v, "bestDistance", bestDistance);
  reflectRef(v, "reviveText", reviveText);
  reflectRef(v, "healthbar", healthbar);
  reflectRef(v, "coinshow", coinshow);
  reflectRef(v, "Pause_panel", Pause_panel);
  reflectRef(v, "timerewardedpanel", timerewardedpanel);
  reflectRef(v, "fuelrewardedpanel", fuelrewardedpanel);
  reflectRef(v, "damagerewardedpanel", damagerewardedpanel);
  reflectRefs(v, "totalcashavailable", totalcashavailable);
  reflectRef(v, "Levelfail_panel", Levelfail_panel);
  reflectRef(v, "nearmissrewardonfail", nearmissrewardonfail);
  reflectRef(v, "coinrewardonfail", coinrewardonfail);
  reflectRef(v, "totalrewardfail", totalrewardfail);
  reflectRef(v, "Levelwin_congrats", Levelwin_congrats);
  reflectRef(v, "rateuspanel", rateuspanel);
  reflectRef(v, "rateusStars", rateusStars);
  reflectRef(v, "dummyrate", dummyrate);
  reflectRef(v, "rateusbtn", rateusbtn);
  reflectRef(v, "Levelcomplete_panel", Levelcomplete_panel);
  reflectRef(v, "levelRewardText", levelRewardText);
  reflectRef(v, "nearmissrewardoncomplete", nearmissrewardoncomplete);
  reflectRef(v, "coinrewardoncomplete", coinrewardoncomplete);
  reflectRef(v, "totalrewardcomplete", totalrewardcomplete);
  reflectRef(v, "doublereward_btn", doublereward_btn);
  reflectRef(v, "completePopUp", completePopUp);
  reflectRef(v, "skiplevelpanel", skiplevelpanel);
  reflectRef(v, "LoadingPanel", LoadingPanel);
  reflectRef(v, "MagnetBar", MagnetBar);
  reflectRef(v, "magnetbarstatus", magnetbarstatus);
  reflectRef(v, "NosBar", NosBar);
  reflectRef(v, "Nosbarstatus", Nosbarstatus);

  v.field("fuelvalues", fuelvalues);
  v.field("reviveChances", reviveChances);
  v.field("coinreward", coinreward);
  v.field("lvlReward", lvlReward);
  v.field("totalrewarded", totalrewarded);
  v.field("totalrewardedfail", totalrewardedfail);
  v.field("showonce", showonce);
  v.field("isGameComplete", isGameComplete);
  v.field("isGameover", isGameover);
  v.field("notGenerated", notGenerated);
  v.field("temppos", temppos);
  v.field("temprot", temprot);
}

}  // namespace rf
