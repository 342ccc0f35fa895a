#include "app/Run.hpp"

#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AnalyticsReport.hpp"
#include "app/App.hpp"
#include "app/ConfigRulesShipped.hpp"
#include "app/DataDirLock.hpp"
#include "app/Launch.hpp"
#include "app/Logging.hpp"
#include "app/Paths.hpp"
#include "app/ReplayLibrary.hpp"
#include "app/ReplayRun.hpp"
#include "content/race/RaceSounds.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/prefs/RecordStore.hpp"

namespace rf {

namespace {

int fail(const std::string& message) {
  std::cerr << "roadflick: " << message << "\n";
  return 2;
}

Config loadConfig() {
  Config config;
  config.setRules(gameConfigRules());
  std::string error;
  const std::string shipped = shippedConfigPath();
  if (shipped.empty())
    spdlog::warn("no roadflick.toml shipped with the game; using built-in values");
  else if (!config.load(shipped, &error))
    spdlog::warn("{}", error);
  const std::string user = userConfigPath(std::getenv("XDG_CONFIG_HOME"), homeDir());
  std::error_code ec;
  if (std::filesystem::exists(user, ec) && !config.load(user, &error)) spdlog::warn("{}", error);
  return config;
}

float frameSeconds(const Config& config) {
  const int rate = config.getInt("app.headlessFrameRate", 60);
  if (rate >= 1 && rate <= 1000) return 1.0f / static_cast<float>(rate);
  spdlog::warn("app.headlessFrameRate {} is not 1 to 1000; using 60", rate);
  return 1.0f / 60.0f;
}

// Scripts are small text files; the cap keeps a device or a huge file from
// filling memory before the first line is read.
constexpr std::streamsize kMaxScriptBytes = 4 * 1024 * 1024;

bool readScript(const std::string& path, float frame, Script& script, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "roadflick: --script: '" + path + "' is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "roadflick: --script: cannot read '" + path + "'";
    return false;
  }
  std::string text(static_cast<size_t>(kMaxScriptBytes) + 1, '\0');
  in.read(text.data(), kMaxScriptBytes + 1);
  if (in.bad()) {
    error = "roadflick: --script: cannot read '" + path + "'";
    return false;
  }
  if (in.gcount() > kMaxScriptBytes) {
    error = "roadflick: --script: '" + path + "' is larger than 4 MB";
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  return parseScript(text, path, frame, script, error);
}

// Fixed frames as fast as the machine allows: a script first, then --seconds;
// with neither, until the game quits.
int runHeadless(App& app, const Options& o, const Script* script, float frame) {
  ScriptRunner runner(
      app.world, [&app](float s) { app.step(s); }, frame);
  runner.gameSections = app.hooks.dumpSections;
  runner.adHook = app.hooks.scriptAd;
  if (script) {
    const ScriptRunner::Result r = runner.run(*script);
    if (!r.ok) {
      std::cerr << r.error << "\n";
      return 2;
    }
  }
  if (o.seconds) {
    runner.frames(static_cast<int>(std::min(std::round(*o.seconds / frame), 2e9)));
  } else if (!script) {
    while (!app.platform->quitRequested()) app.step(frame);
  }
  return app.exitCode;
}

// A script driving the window: the same commands, with real frames and screenshots.
std::function<int(DesktopOptions::FrameStep, DesktopOptions::Screenshot)> scriptInWindow(App& app,
                                                                                         const Script& script,
                                                                                         float frame) {
  return [&app, &script, frame](DesktopOptions::FrameStep step, DesktopOptions::Screenshot shot) {
    ScriptRunner runner(app.world, std::move(step), frame);
    runner.gameSections = app.hooks.dumpSections;
    runner.adHook = app.hooks.scriptAd;
    runner.screenshotHook = std::move(shot);
    const ScriptRunner::Result r = runner.run(script);
    if (r.ok) return 0;
    std::cerr << r.error << "\n";
    return 2;
  };
}

// One run of the game itself; `watch` gets the replay a player asked to watch.
int runGame(const Options& o, DesktopRunner desktop, const std::string& dataDir, const Script& script,
            float frame, std::string& watch) {
  const std::string store = (std::filesystem::path(dataDir) / "prefs.sqlite3").string();
  std::unique_ptr<PrefStore> prefs = openPrefStore(store);
  // Opened after the preferences, in their file (which that store checks first),
  // and kept until the game's objects are gone.
  const std::unique_ptr<RecordStore> records = openRecordStore(store);
  // A run that starts in a race makes its sound effects while it opens; one that
  // starts in the menu when the player heads for a race.
  if (o.headless || o.race) prepareRaceSounds();
  App app(o.seed, std::move(prefs), std::make_unique<HeadlessPlatform>(), loadConfig());
  app.world.provide<RecordStore>(records.get());
  app.dataDirectory.path = dataDir;
  app.setEventStore(openEventStore((std::filesystem::path(dataDir) / kAnalyticsFile).string()));
  const Config& config = app.config;
  std::unique_ptr<ReplayLibrary> replays;
  if (!app.hooks.replayScene.empty() && config.getBool("replay.record", true))
    replays = std::make_unique<ReplayLibrary>(app, (std::filesystem::path(dataDir) / "replays").string(),
                                              config.getInt("replay.keep", 20), !o.headless && desktop);
  if (o.autopilot && !app.hooks.autopilot) return fail("the autopilot is not available yet");
  if (std::string error = startScene(app, o); !error.empty()) return fail(error);
  if (o.autopilot)
    app.hooks.autopilot(app.world, [&app](int exitCode) {
      app.exitCode = exitCode;
      app.platform->quit();
    });

  DesktopOptions windowed = o.desktop;
  if (!o.headless && !o.script.empty()) windowed.runScript = scriptInWindow(app, script, frame);
  int code =
      o.headless ? runHeadless(app, o, o.script.empty() ? nullptr : &script, frame) : desktop(app, windowed);
  if (code == 0) code = app.exitCode;
  if (!o.dump.empty() && !writeStateDump(app.world, o.dump, app.hooks.dumpSections))
    return fail("--dump: cannot write '" + o.dump + "'");
  if (replays) watch = replays->watchRequest();
  return code;
}

}  // namespace

int runApplication(const Options& o, DesktopRunner desktop) {
  const std::string dataDir =
      o.dataDir.empty() ? defaultDataDir(std::getenv("XDG_DATA_HOME"), homeDir()) : o.dataDir;
  // Read-only: the report may be asked for while a run plays.
  if (o.analytics) return printAnalyticsReport(dataDir, o.analyticsFormat, std::cout, std::cerr);
  const DataDirLock lock(dataDir);
  if (lock.state() == DataDirLock::State::HeldByAnother)
    return fail("Roadflick is already running with this data directory (" + dataDir + ")");
  startLogging(dataDir);
  if (lock.state() == DataDirLock::State::NotPossible)
    spdlog::warn("the data directory cannot be locked ({}); another run could share it", lock.problem());
  if (!o.replay.empty()) return runReplay(o, o.replay, desktop, loadConfig());
  const float frame = frameSeconds(loadConfig());
  Script script;
  if (!o.script.empty()) {
    std::string error;
    if (!readScript(o.script, frame, script, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  std::string watch;
  int code = runGame(o, desktop, dataDir, script, frame, watch);
  // A replay asked for from the game plays in the window; "back" returns to the menu.
  while (!watch.empty() && desktop) {
    bool back = false;
    runReplay(o, std::exchange(watch, ""), desktop, loadConfig(), &back);
    if (!back) break;
    Options menu = o;
    menu.race.reset();
    menu.autopilot = menu.desktop.autopilot = false;
    menu.scene = "MainMenu";
    menu.dump.clear();
    code = runGame(menu, desktop, dataDir, script, frame, watch);
  }
  return code;
}

}  // namespace rf
