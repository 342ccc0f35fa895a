// Renders the demo scene offscreen: a picture to look at and a frame-time figure.
//   rf_render_demo [--frames N] [--size WxH] [--shot FILE] [--cars N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DemoScene.hpp"
#include "GlTestContext.hpp"
#include "engine/render/Renderer.hpp"

int main(int argc, char** argv) {
  int frames = 200, width = 1280, height = 720, cars = 30;
  std::string shot;
  bool plain = false, hud = true, snow = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--plain"))
      plain = true;
    else if (!std::strcmp(argv[i], "--no-hud"))
      hud = false;
    else if (!std::strcmp(argv[i], "--no-snow"))
      snow = false;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames"))
      frames = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--size"))
      std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    else if (!std::strcmp(argv[i], "--shot"))
      shot = argv[i + 1];
    else if (!std::strcmp(argv[i], "--cars"))
      cars = std::atoi(argv[i + 1]);
  }
  rf::test::GlTestContext gl(width, height);
  if (!gl.ok()) {
    std::fprintf(stderr, "no GL context: %s\n", gl.error());
    return 1;
  }
  // Swaps must not wait for the display's refresh, or the figures would measure the screen's rate
  // instead of the work.
  SDL_GL_SetSwapInterval(0);
  rf::World world;
  rf::RenderSettings settings;
  auto scene = rf::test::buildDemoScene(world, settings, cars, snow);
  if (!hud) scene.hud->setActive(false);
  if (plain)
    for (auto& o : world.objects())
      for (auto* m : o->getAll<rf::MeshRenderer>()) m->material.pattern = rf::Pattern::None;
  // Set after buildDemoScene, which is handed the same settings, so this bend is the one drawn.
  settings.bendEnabled = true;
  settings.bendHorizontal = 4;
  settings.bendVertical = 1.5f;
  rf::Renderer renderer;
  if (!renderer.init(rf::defaultRegularFont(), rf::defaultBoldFont())) return 1;
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms, empty;
  for (int f = 0; f < frames; ++f) {
    // The measured span takes in the world's step, the drawing, the swap and the wait for the GPU.
    const auto t0 = Clock::now();
    world.frame(1.0f / 60);
    scene.camera->transform().translate({0, 0, 0.3f});
    rf::RenderOptions o;
    o.frameSeconds = 1.0f / 60;
    renderer.render(world, settings, {float(width), float(height)}, o);
    // The picture is read before the swap, because the back buffer's contents are undefined after
    // it.
    if (f == frames - 1 && !shot.empty())
      rf::writePng(shot, width, height, rf::readBackBuffer(width, height));
    gl.swap();
    // Blocks until the GPU has finished, so the time covers the drawing itself and not just the
    // queuing of commands.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // An empty frame is timed with the same swap and wait, which gives the fixed cost to hold the
    // scene's figure against.
    const auto e0 = Clock::now();
    renderer.renderEmpty({float(width), float(height)});
    gl.swap();
    glFinish();
    empty.push_back(std::chrono::duration<double, std::milli>(Clock::now() - e0).count());
  }
  // Takes its own copy, so sorting leaves the caller's list in frame order. The index is p times
  // the size, held to the last entry: 200 times at 0.5 give entry 100. An empty list, as with no
  // frames, gives 0.
  auto pct = [](std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(p * v.size()))];
  };
  std::printf(
      "frames %d  median %.2f ms  p95 %.2f  p99 %.2f  empty median %.2f ms  draws %d instances %zu culled "
      "%zu\n",
      frames, pct(ms, 0.5), pct(ms, 0.95), pct(ms, 0.99), pct(empty, 0.5), renderer.counters().drawCalls,
      renderer.counters().instances, renderer.counters().culled);
  return 0;
}
