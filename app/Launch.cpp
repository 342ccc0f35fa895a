/*
 * Picks the first scene from the options and loads it, with the race choice taking precedence over
 * a named scene. The race values are stored before the load, so that the scene can find them from
 * its first moment.
 */
#include "app/Launch.hpp"

#include <spdlog/spdlog.h>

#include "app/App.hpp"
#include "engine/automation/Fields.hpp"

namespace rf {

namespace {

void setStaticInt(const std::string& name, int value) {
  FieldValue v;
  v.kind = FieldValue::Kind::Integer;
  v.integer = value;
  v.text = std::to_string(value);
  // A field that is missing or refuses the value only causes a warning, and the race still starts.
  const SetResult r = setStaticField(name, v);
  if (!r.found)
    spdlog::warn("--race: the game has no static field {}", name);
  else if (!r.error.empty())
    spdlog::warn("--race: {}", r.error);
}

}  // namespace

std::string startScene(App& app, const Options& options) {
  if (options.race) {
    const RaceChoice& race = *options.race;
    app.prefs->setInt("Mode", race.mode);
    app.prefs->setInt("Env", race.env);
    setStaticInt("Mainmenu.lvlnumber", race.level);
    setStaticInt("Mainmenu.OnDisplayCar", race.car);
    if (!app.world.hasScene("GPC")) return "--race: the game has no scene GPC";
    app.world.loadSceneNow("GPC");
    return "";
  }
  if (!options.scene.empty()) {
    if (!app.world.hasScene(options.scene)) return "--scene: no scene named '" + options.scene + "'";
    app.world.loadSceneNow(options.scene);
    return "";
  }
  app.world.loadSceneNow(0);
  // The load by index is not checked beforehand, so a negative index afterwards shows that nothing
  // was loaded.
  if (app.world.sceneIndex() < 0) return "the game registers no scenes";
  return "";
}

}  // namespace rf
