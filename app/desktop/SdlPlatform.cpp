#include "app/desktop/SdlPlatform.hpp"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <ctime>

namespace rf {

void SdlPlatform::openUrl(const std::string& url) {
  // SDL hands the URL to the desktop's opener as one argument, never to a shell.
  if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("could not open {}: {}", url, SDL_GetError());
}

void SdlPlatform::share(const std::string& text) {
  // A desktop has no share sheet: the text goes to the clipboard for pasting.
  if (SDL_SetClipboardText(text.c_str()) == 0)
    spdlog::info("share text copied to the clipboard");
  else
    spdlog::warn("could not share: {}", SDL_GetError());
}

void SdlPlatform::vibrate(Vibration kind) {
  if (rumble_) rumble_(kind);
}

int SdlPlatform::systemMemoryMB() const { return SDL_GetSystemRAM(); }

int SdlPlatform::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;  // virtual displays report 0
}

void SdlPlatform::setNeverSleep(bool neverSleep) {
  neverSleep_ = neverSleep;
  if (neverSleep)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

LocalDateTime SdlPlatform::localNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace rf
