#include "app/desktop/SdlPlatform.hpp"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <ctime>

#include "app/desktop/GlWindow.hpp"
#include "engine/core/WebAddress.hpp"

namespace rf {

void SdlPlatform::openUrl(const std::string& url) {
  // Only web pages: a file: or custom-scheme address from a setting would make
  // the desktop's opener run whatever handles it.
  if (!isWebAddress(url)) {
    spdlog::warn("not opening '{}': only http and https addresses are opened", url);
    return;
  }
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
  const int display = window_.sdl() ? SDL_GetWindowDisplayIndex(window_.sdl()) : 0;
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

namespace {

LocalDateTime realLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

LocalDateTime SdlPlatform::localNow() const {
  if (clockOffset_ == 0) return realLocalNow();
  return fromEpochSeconds(toEpochSeconds(realLocalNow()) + clockOffset_);
}

void SdlPlatform::setClock(const LocalDateTime& t) {
  clockOffset_ = toEpochSeconds(t) - toEpochSeconds(realLocalNow());
}

void SdlPlatform::setFullscreen(bool on) { window_.setFullscreen(on); }

bool SdlPlatform::fullscreen() const { return window_.fullscreen(); }

void SdlPlatform::setVsync(bool on) {
  vsyncWanted_ = on;
  vsyncPacing_ = window_.setVsync(on) && on;
}

}  // namespace rf
