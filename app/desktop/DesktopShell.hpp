#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rf {

class App;
class ReplayPlayback;

struct DesktopOptions {
  bool fullscreen = false;  // borderless desktop fullscreen
  int width = 1280, height = 720;
  bool vsync = true;
  std::optional<double> seconds;  // quit after this much wall time
  std::string screenshotPath;     // PNG of the last frame, written at exit
  int benchFrames = 0;            // > 0: draw this many frames as fast as possible, print timings
  bool autopilot = false;
  // Set when an automation script drives the window: it gets a function that
  // draws one frame of the given length and one that writes a screenshot now,
  // and returns the exit code. Frames then have a fixed length and no cap.
  using FrameStep = std::function<void(float)>;
  using Screenshot = std::function<bool(const std::string&)>;  // false: not written
  std::function<int(FrameStep, Screenshot)> runScript;
  // Set when the window shows a replay: it steps the world, and keys, pads and
  // the pointer work its controls instead of the race's buttons.
  ReplayPlayback* replay = nullptr;
};

// Opens the window and runs the game until it quits. Returns the exit code.
// Every frame: events -> UI pointer/key input -> app.step(dt) -> draw -> present.
int runDesktop(App& app, const DesktopOptions& options);

// Asks the running desktop shell for a PNG of the next drawn frame (the
// automation script's `screenshot FILE`). Without a window it does nothing
// and returns false.
bool requestScreenshot(const std::string& path);

}  // namespace rf
