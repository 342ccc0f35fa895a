/*
 * Creates the driver with its settings and two callbacks, one printing race results and one ending
 * the application, and gives it to a host object that outlives scene changes, so one run can span
 * several races.
 */
#include "content/road/AutopilotHook.hpp"

#include <iostream>
#include <memory>

#include "app/App.hpp"
#include "game/autopilot/AutopilotHost.hpp"

namespace rf {

void installAutopilot(App& app) {
  auto pilot = std::make_unique<Autopilot>(
      AutopilotSettings::fromConfig(app.config),
      [](const RaceSummary& s) { std::cout << s.line() << std::endl; },
      [&app](int exitCode, const std::string& why) {
        if (!why.empty()) std::cerr << why << std::endl;
        // The exit code is stored before quitting is requested, so it is in place when the
        // application winds down.
        app.exitCode = exitCode;
        app.platform->quit();
      });
  GameObject& o = app.world.create("Autopilot");
  o.add<AutopilotHost>(std::move(pilot));
  app.world.surviveSceneLoads(o);
}

}  // namespace rf
