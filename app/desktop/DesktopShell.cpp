#include "app/desktop/DesktopShell.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "app/App.hpp"
#include "app/desktop/DesktopSession.hpp"
#include "app/desktop/RasterThreads.hpp"

namespace rf {

namespace {
DesktopSession* g_session = nullptr;  // the one window of this process, for screenshot requests
}

bool requestScreenshot(const std::string& path) {
  if (!g_session) return false;
  g_session->requestScreenshot(path);
  return true;
}

int runDesktop(App& app, const DesktopOptions& options) {
  chooseRasterThreads();  // read when the driver starts, with the video system
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    spdlog::error("cannot start the windowed shell: {}", SDL_GetError());
    return 1;
  }
  int code = 1;
  {
    DesktopSession session(app, options);
    g_session = &session;
    code = session.run();
    g_session = nullptr;
  }
  SDL_Quit();
  return code;
}

}  // namespace rf
