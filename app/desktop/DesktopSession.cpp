/*
 * Runs the windowed game from opening the window to the report at exit. run() sets everything up,
 * then either hands frame() to a script or calls it in a loop until something sets quit_. Each
 * frame pumps events, steps the world or the replay, submits audio, draws and presents, taking
 * clock readings between the stages. Those readings collect in the frame records and scene loads,
 * which the bench report and the frame log read once the loop is over. Screenshots share one list
 * of paths, emptied whenever the back buffer is read.
 */
#include "app/desktop/DesktopSession.hpp"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/App.hpp"
#include "app/ReplayPlayback.hpp"
#include "app/desktop/FrameStats.hpp"
#include "app/desktop/Prompts.hpp"
#include "app/desktop/SdlPlatform.hpp"
#include "engine/platform/HeapTrim.hpp"
#include "game/frontend/DisplaySettings.hpp"
#include "game/state/PrefKeys.hpp"

namespace rf {

// The first clock counts the calling thread alone, the second sums all threads of the process and
// so can run faster than wall time. Both count up from an earlier start, so callers work with
// differences.
DesktopSession::CpuClocks DesktopSession::cpuClocksNow() {
  const auto ms = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
  };
  return {ms(CLOCK_THREAD_CPUTIME_ID), ms(CLOCK_PROCESS_CPUTIME_ID)};
}

double millisecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // Searching from the end finds the bracket that closes the name, even when the name itself holds
  // one.
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  // Skipping the bracket and a space leaves the text at field 3. The loop reads past fields 3 to
  // 21, so the next read is field 22, the start time in clock ticks since boot.
  for (int i = 3; i < 22 && fields >> f; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec now{};
  // The start time counts from boot with suspended time included, and this clock does the same;
  // the monotonic one would fall behind after a suspend.
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
  // With 100 ticks a second, a start at tick 12345 is 123450 ms after boot; if it is now 123950
  // ms, the process is 500 ms old.
  return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

DesktopSession::DesktopSession(App& app, const DesktopOptions& options) : app_(app), options_(options) {}

DesktopSession::~DesktopSession() {
  // The world was given bare pointers to members of this session, and the app outlives it, so they
  // are withdrawn before the members go.
  app_.world.provide<ControlSettings>(nullptr);
  app_.world.provide<InputPrompts>(nullptr);
}

// The order matters: the renderer needs the window's GL context, and sdl_ is null until
// takeOverPlatform() has run. Returns false when the window or the renderer fails, and run() then
// ends with code 1.
bool DesktopSession::setUp() {
  if (!window_.open(options_)) return false;
  if (!renderer_.init(defaultRegularFont(), defaultBoldFont())) {
    spdlog::error("the renderer cannot start on this OpenGL");
    return false;
  }
  takeOverPlatform();
  // The player's stored display settings, then what this launch asks for.
  display::applyStored(app_.world, true);
  if (options_.fullscreen) sdl_->setFullscreen(true);
  // A bench run or a launch without vsync overrides the player's choice. Otherwise vsync is turned
  // on here just when the player has stored no choice.
  if (!options_.vsync || options_.benchFrames > 0)
    sdl_->setVsync(false);
  else if (!app_.prefs->hasKey(keys::vsync.name))
    sdl_->setVsync(true);
  audio_.open();
  pads_.openAll();
  // The configuration's bindings, with the changes made on the controls page.
  InputBindings bindings = loadBindings(app_.config);
  // Copied before the player's changes are applied, so the rebinder also knows what the
  // configuration alone says.
  InputBindings configured = bindings;
  ControlRebinder::applyStored(bindings, *app_.prefs);
  input_ = std::make_unique<InputRouter>(app_.ui, std::move(bindings));
  // The rebinder works on the router's own bindings, so the router has to exist first; the
  // interceptor below in turn needs the rebinder.
  rebinder_ = std::make_unique<ControlRebinder>(std::move(configured), input_->bindings(), *app_.prefs);
  input_->setInterceptor([this](const InputRouter::Control& c) { return rebinder_->capture(c); });
  app_.world.provide<ControlSettings>(rebinder_.get());
  input_->setPrompts(&prompts_);
  publishPrompts(input_->bindings(), prompts_);
  app_.world.provide<InputPrompts>(&prompts_);
  SDL_StopTextInput();  // only while an input field has the focus
  return true;
}

void DesktopSession::takeOverPlatform() {
  // The start scene may already have set these on the headless stand-in.
  const Platform& before = *app_.platform;
  // The "Rumble" preference (1 by default) lets a player turn the pad's motors off.
  auto sdl = std::make_unique<SdlPlatform>(window_, [this](Vibration kind) {
    // Read at each rumble, so a change of the preference takes effect without a restart.
    if (app_.prefs->getInt("Rumble", 1) != 0) pads_.rumble(kind);
  });
  // Ownership moves to the app below; this plain pointer keeps the SDL-specific calls within
  // reach.
  sdl_ = sdl.get();
  sdl->setTargetFrameRate(before.targetFrameRate());
  sdl->setNeverSleep(before.neverSleep());
  sdl->setTextureQuality(before.textureQuality());
  app_.setPlatform(std::move(sdl));
}

// Returns 1 when the set-up fails and 2 when the exit screenshot cannot be written, even if a
// script returned another code. Otherwise it is the script's code, or 0.
int DesktopSession::run() {
  if (!setUp()) return 1;
  int code = 0;
  // A script calls frame() itself, so the clock, the end conditions and the frame cap of the loop
  // below do not apply to it.
  if (options_.runScript) {
    code = options_.runScript([this](float dt) { frame(dt); },
                              [this](const std::string& p) { return screenshotNow(p); });
  } else {
    const auto began = Clock::now();
    auto last = began;
    while (!quit_) {
      const auto start = Clock::now();
      // The first frame has no predecessor to measure from and takes 1/60 s. Later ones are held
      // to 0.25 s, so after a 2 s stall the game moves on by a quarter of a second instead of
      // leaping.
      const float dt = frames_ == 0
                           ? 1.0f / 60
                           : std::clamp(std::chrono::duration<float>(start - last).count(), 0.0f, 0.25f);
      last = start;
      frame(dt);
      quit_ = quit_ || finished(began);
      capFrame(start);
    }
  }
  // The last frame again, read before it is presented.
  if (!options_.screenshotPath.empty() && !screenshotNow(options_.screenshotPath)) {
    std::cerr << "roadflick: --screenshot: cannot write '" << options_.screenshotPath << "'\n";
    code = 2;
  }
  if (options_.benchFrames > 0) printBench();
  if (frameLog_) writeFrameLog(frameLog_, frameRecords_);
  app_.prefs->commit();
  return code;
}

void DesktopSession::frame(float dt) {
  const auto start = Clock::now();
  realTime_ += dt;
  pumpEvents();
  input_->frame();
  publishPrompts(input_->bindings(), prompts_);  // the controls page may have changed one
  prompts_.focus = ObjRef(input_->focused() ? &input_->focused()->gameObject() : nullptr);
  app_.ui.setScreenSize(window_.drawableSize());
  updateTextInput();
  // A copy taken before the step, since the step may change the scene; the comparison further down
  // detects that.
  const std::string scene = app_.world.sceneName();
  const auto stepStart = Clock::now();
  if (options_.replay)
    options_.replay->advance(dt);
  else
    app_.step(dt);
  const auto stepEnd = Clock::now();
  audio_.submit(app_.world, app_.audio.mixer());
  const auto drawStart = Clock::now();
  // The clock for drawing is already running, so this wait counts as drawing time.
  window_.waitForLastFrame();
  draw(dt);
  // Has to come before the swap, after which the back buffer's contents are undefined.
  writeScreenshots();
  const auto drawEnd = Clock::now();
  window_.swap();
  // Waits for the GPU, so that a bench frame's time includes the rendering and not just the
  // queueing of commands.
  if (options_.benchFrames > 0) glFinish();
  trimBehindCover();
  const auto end = Clock::now();
  using Ms = std::chrono::duration<double, std::milli>;
  const double ms = Ms(end - start).count();
  if (frames_ == 0) startupMs_ = millisecondsSinceProcessStart();
  if (app_.world.sceneName() != scene)
    sceneLoads_.push_back(
        {app_.world.sceneName(), frames_, Ms(stepEnd - stepStart).count(), Ms(end - drawStart).count(), ms});
  // Kept only for the bench report: a play session would grow by every frame.
  if (options_.benchFrames > 0) {
    FrameRecord r{ms, app_.world.sceneName(), renderer_.counters().covered, Ms(stepEnd - stepStart).count(),
                  static_cast<int>(app_.world.findAllWithTag("trafficCar").size())};
    if (frameLog_) noteFrameDetail(r, Ms(drawEnd - drawStart).count(), Ms(end - drawEnd).count());
    frameRecords_.push_back(std::move(r));
  }
  ++frames_;
}

// CPU times and physics steps are differences from the previous call, so they also cover what ran
// between two frames. The first record reaches back to the session's construction and includes the
// set-up.
void DesktopSession::noteFrameDetail(FrameRecord& r, double drawMs, double presentMs) {
  const CpuClocks now = cpuClocksNow();
  r.drawMs = drawMs;
  r.presentMs = presentMs;
  r.mainCpuMs = now.thread - cpuAtFrameEnd_.thread;
  r.processCpuMs = now.process - cpuAtFrameEnd_.process;
  cpuAtFrameEnd_ = now;
  const double physicsTime = app_.world.time().physicsTime;
  // Rounded because the times are floating-point sums: a quotient of 1.9999 means 2 steps, and a
  // plain cast would make it 1.
  r.physicsSteps = static_cast<int>(std::lround((physicsTime - physicsTimeAtFrameEnd_) / Time::kPhysicsStep));
  physicsTimeAtFrameEnd_ = physicsTime;
  const RenderCounters& c = renderer_.counters();
  r.drawCalls = c.drawCalls;
  r.instances = c.instances;
  r.uiVertices = c.uiVertices;
  r.particles = c.particles;
  r.atlasRows = c.atlasRows;
}

// A scene left behind, or a warm-up's compiler work, frees memory whose whole
// pages stay resident. Behind an opaque cover nothing moves, so once the
// renderer has nothing left to prepare there, those pages go back: the cover's
// next frame may come a few milliseconds later, no moving one does.
void DesktopSession::trimBehindCover() {
  if (!coverTrims_.due(renderer_.counters().covered, renderer_.preparing(), app_.world.sceneName())) return;
  const auto start = Clock::now();
  if (!returnFreeHeapPages()) return;
  ++heapTrims_;
  longestTrimMs_ =
      std::max(longestTrimMs_, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

// Draws again with a length of zero. Paths still waiting in the list are written along with this
// one, and a failure of any of them returns false.
bool DesktopSession::screenshotNow(const std::string& path) {
  draw(0.0f);
  screenshots_.push_back(path);
  return writeScreenshots();
}

bool DesktopSession::finished(Clock::time_point began) const {
  if (app_.platform->quitRequested()) return true;
  if (options_.benchFrames > 0 && frames_ >= options_.benchFrames) return true;
  if (options_.seconds && std::chrono::duration<double>(Clock::now() - began).count() >= *options_.seconds)
    return true;
  return false;
}

void DesktopSession::capFrame(Clock::time_point start) const {
  // A bench runs flat out, and when vsync already paces the loop a sleep on top could miss a
  // refresh.
  if (options_.benchFrames > 0 || sdl_->vsyncPacing()) return;
  int fps = app_.platform->targetFrameRate();
  // Vsync was asked for but the driver cannot: pace to the display instead.
  if (fps <= 0 && sdl_->vsync()) fps = app_.platform->refreshRate();
  if (fps <= 0) return;
  // Counted from the start of the frame, so its work is part of the interval: at 60 fps, 6 ms of
  // work leaves about 10.7 ms of sleep. A deadline already past returns at once.
  std::this_thread::sleep_until(
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
}

void DesktopSession::draw(float dt) {
  if (options_.replay) options_.replay->placeCamera();
  RenderOptions o;
  o.focused = input_->focused();
  o.realTime = realTime_;
  o.frameSeconds = dt;
  o.textureQuality = app_.platform->textureQuality();
  renderer_.render(app_.world, app_.render, window_.drawableSize(), o);
}

bool DesktopSession::writeScreenshots() {
  if (screenshots_.empty()) return true;
  const Vec2 size = window_.drawableSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  const auto pixels = readBackBuffer(w, h);
  bool all = true;
  // writePng stands first in the condition, so one failed file does not keep the others from being
  // written.
  for (const std::string& path : screenshots_) all = writePng(path, w, h, pixels) && all;
  screenshots_.clear();
  return all;
}

// Compares with SDL's own state, so SDL is called just when a field gains or loses the focus.
void DesktopSession::updateTextInput() {
  const bool editing = app_.ui.focusedField() != nullptr;
  if (editing && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!editing && SDL_IsTextInputActive()) SDL_StopTextInput();
}

// What the shown frames carried: how much of each went to the simulation, and how
// much traffic was on the road (how the frame grows with the traffic).
void DesktopSession::printShownTraffic() const {
  std::vector<double> frameMs, stepMs;
  long cars = 0;
  int most = 0;
  // Frame 0 is left out because it carries the start-up work; sectionsOf() skips it too.
  for (size_t i = 1; i < frameRecords_.size(); ++i) {
    const FrameRecord& r = frameRecords_[i];
    if (r.covered) continue;
    frameMs.push_back(r.ms);
    stepMs.push_back(r.stepMs);
    cars += r.trafficCars;
    most = std::max(most, r.trafficCars);
  }
  // Without a shown frame there is nothing to report, and the mean below would divide by zero.
  if (stepMs.empty()) return;
  std::cout << "shown frames: frame time " << describe(summarize(frameMs)) << "\n"
            << "shown frames: simulation " << describe(summarize(stepMs)) << "\n"
            << "shown frames: traffic cars mean "
            << static_cast<double>(cars) / static_cast<double>(stepMs.size()) << ", most " << most << "\n";
}

void DesktopSession::printBench() {
  const Vec2 size = window_.drawableSize();
  std::vector<double> empty;
  // A fifth of the bench length but at least 30: 600 frames give 120 empty ones, 100 give 30. They
  // show what clearing and presenting cost on their own.
  const int emptyFrames = std::max(30, options_.benchFrames / 5);
  for (int i = 0; i < emptyFrames; ++i) {
    const auto t0 = Clock::now();
    renderer_.renderEmpty(size);
    window_.swap();
    glFinish();
    empty.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::vector<double> frameMs;
  for (const FrameRecord& r : frameRecords_) frameMs.push_back(r.ms);
  World& w = app_.world;
  std::cout << "bench: " << frames_ << " frames at " << size.x << "x" << size.y << ", vsync off\n"
            << "frame time: " << describe(summarize(frameMs)) << "\n"
            << "empty frame (clear and present): " << describe(summarize(empty)) << "\n"
            << "last frame: " << renderer_.counters().drawCalls << " draw calls, "
            << renderer_.counters().instances << " mesh instances drawn, " << renderer_.counters().culled
            << " culled\n"
            << "live objects: " << w.liveObjectCount() << ", timed calls: " << w.scheduler().callCount()
            << ", sequences: " << w.scheduler().sequenceCount() << "\n"
            << "start-up (process start to first drawn frame): " << startupMs_ << " ms\n"
            << "heap trims behind covers: " << heapTrims_ << ", longest " << longestTrimMs_ << " ms\n";
  for (const FrameSection& s : sectionsOf(frameRecords_)) std::cout << "frames: " << describe(s) << "\n";
  printShownTraffic();
  std::cout << "shown frames over 16.7 ms:";
  int listed = 0;
  // Lists at most the first 12 slow frames by index, with times rounded to whole milliseconds:
  // 17.6 prints as 18.
  for (size_t i = 1; i < frameRecords_.size() && listed < 12; ++i)
    if (!frameRecords_[i].covered && frameRecords_[i].ms > 16.7)
      std::cout << " " << i << " (" << static_cast<int>(frameRecords_[i].ms + 0.5) << " ms)", ++listed;
  std::cout << (listed ? "\n" : " none\n");
  for (const SceneLoad& l : sceneLoads_)
    std::cout << "scene load '" << l.scene << "' in frame " << l.frame << ": " << l.totalMs
              << " ms (world build " << l.buildMs << " ms, first draw " << l.drawMs << " ms)\n";
}

}  // namespace rf
