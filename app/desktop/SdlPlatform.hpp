#pragma once
#include <functional>
#include <string>

#include "engine/platform/Platform.hpp"

namespace rf {

class GlWindow;

// The device facilities of a desktop, through SDL.
class SdlPlatform : public Platform {
 public:
  // `window` gives the display for the refresh rate and takes the window
  // settings; `rumble` shakes the plugged-in gamepads.
  SdlPlatform(GlWindow& window, std::function<void(Vibration)> rumble)
      : window_(window), rumble_(std::move(rumble)) {}

  void openUrl(const std::string& url) override;
  void share(const std::string& text) override;
  void vibrate(Vibration kind = Vibration::Crash) override;
  int systemMemoryMB() const override;
  int refreshRate() const override;
  void setTargetFrameRate(int fps) override { targetFps_ = fps; }
  int targetFrameRate() const override { return targetFps_; }
  void setNeverSleep(bool neverSleep) override;
  bool neverSleep() const override { return neverSleep_; }
  void setTextureQuality(int level) override { textureQuality_ = level < 0 ? 0 : level; }
  int textureQuality() const override { return textureQuality_; }
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  LocalDateTime localNow() const override;
  // The clock runs on from the time set, at the pace of the real one.
  void setClock(const LocalDateTime& t) override;
  void setFullscreen(bool on) override;
  bool fullscreen() const override;
  void setVsync(bool on) override;
  bool vsync() const override { return vsyncWanted_; }
  // Whether the swap interval took: only then does vsync pace the frames.
  bool vsyncPacing() const { return vsyncPacing_; }

 private:
  GlWindow& window_;
  long long clockOffset_ = 0;  // seconds added to the real local time
  bool vsyncWanted_ = true;
  bool vsyncPacing_ = false;
  std::function<void(Vibration)> rumble_;
  int targetFps_ = -1;
  int textureQuality_ = 0;
  bool neverSleep_ = false;
  bool quitRequested_ = false;
};

}  // namespace rf
