#pragma once
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/AudioOut.hpp"
#include "app/desktop/DesktopShell.hpp"
#include "app/desktop/FrameStats.hpp"
#include "app/desktop/Gamepads.hpp"
#include "app/desktop/GlWindow.hpp"
#include "app/desktop/InputRouter.hpp"
#include "app/desktop/Rebinding.hpp"
#include "engine/platform/HeapTrim.hpp"
#include "engine/render/Renderer.hpp"

namespace rf {

class App;

// One run of the windowed game. The order of a frame:
//   1. SDL events: window, pointers (UI events queued), keys and gamepads (buttons pressed)
//   2. app.step(dt): the world's frame, which handles the queued UI events first
//   3. the voices of the frame go to the audio device
//   4. draw the scene and UI, take a requested screenshot, present
//   5. wait out the frame cap when vsync does not pace the loop
class DesktopSession {
 public:
  using Clock = std::chrono::steady_clock;
  DesktopSession(App& app, const DesktopOptions& options);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;
  int run();
  // One whole frame of `dt` seconds: events, the world, audio, drawing, present.
  void frame(float dt);
  void requestScreenshot(const std::string& path) { screenshots_.push_back(path); }

 private:
  bool setUp();
  void takeOverPlatform();
  void pumpEvents();
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& k, bool down);
  void handleWindow(const SDL_WindowEvent& w);
  void handleController(const SDL_Event& e);
  void handlePointer(const SDL_Event& e);
  // While a replay plays: its controls, and a drag turns the orbit camera.
  void handleReplay(const SDL_Event& e);
  void replayClick(Vec2 pixel);
  Vec2 mousePixels(int x, int y) const;
  void updateTextInput();
  void draw(float dt);
  void trimBehindCover();
  bool writeScreenshots();  // false when one could not be written
  void capFrame(Clock::time_point start) const;
  bool finished(Clock::time_point began) const;
  bool screenshotNow(const std::string& path);
  void printBench();
  void printShownTraffic() const;

  App& app_;
  DesktopOptions options_;
  GlWindow window_;
  Renderer renderer_;
  AudioOut audio_;
  class SdlPlatform* sdl_ = nullptr;  // the app's platform once the window is open
  Gamepads pads_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<ControlRebinder> rebinder_;
  InputPrompts prompts_;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  std::vector<std::string> screenshots_;
  std::vector<FrameRecord> frameRecords_;  // with --bench-frames only
  // RF_FRAME_LOG=FILE with --bench-frames: what each frame did, a line each.
  const char* frameLog_ = std::getenv("RF_FRAME_LOG");
  struct CpuClocks {
    double thread = 0, process = 0;  // milliseconds
  };
  static CpuClocks cpuClocksNow();
  void noteFrameDetail(FrameRecord& r, double drawMs, double presentMs);
  CpuClocks cpuAtFrameEnd_ = cpuClocksNow();
  double physicsTimeAtFrameEnd_ = 0;
  double startupMs_ = -1;
  // A frame in which the scene changed: its step builds the new world, its draw
  // is the new scene's first (with the GL work for looks not drawn before).
  struct SceneLoad {
    std::string scene;
    int frame = 0;
    double buildMs = 0, drawMs = 0, totalMs = 0;
  };
  std::vector<SceneLoad> sceneLoads_;
  // The heap's free pages go back once per opaque cover (see trimBehindCover).
  CoverTrims coverTrims_;
  int heapTrims_ = 0;
  double longestTrimMs_ = 0;
  bool dragging_ = false;  // the pointer is down off the replay controls
  Vec2 dragAt_{0.0f};
  bool vsyncOn_ = false;
  bool quit_ = false;
  int frames_ = 0;
  double realTime_ = 0;
};

// Milliseconds since this process started, from the kernel's record (10 ms steps).
double millisecondsSinceProcessStart();

}  // namespace rf
