#pragma once
#include <functional>
#include <string>

#include "engine/platform/Platform.hpp"

struct SDL_Window;

namespace rf {

// The device facilities of a desktop, through SDL.
class SdlPlatform : public Platform {
 public:
  // `window` gives the display for the refresh rate; `rumble` shakes the plugged-in gamepads.
  SdlPlatform(SDL_Window* window, std::function<void(Vibration)> rumble)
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

 private:
  SDL_Window* window_;
  std::function<void(Vibration)> rumble_;
  int targetFps_ = -1;
  int textureQuality_ = 0;
  bool neverSleep_ = false;
  bool quitRequested_ = false;
};

}  // namespace rf
