/*
 * Paints a small sunset-and-road picture in memory, one computed colour per pixel, and hands it to
 * SDL as the window's icon. No image file is needed, and a failure to make the surface leaves the
 * window's icon as it was.
 */
#include "app/desktop/WindowIcon.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rf {

namespace {

constexpr int kSize = 64;

uint32_t rgba(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return c(r) << 24 | c(g) << 16 | c(b) << 8 | c(a);
}

uint32_t pixel(int x, int y) {
  const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
  // A rounded square.
  const float dx = std::max(std::fabs(u - 0.5f) - 0.34f, 0.0f),
              dy = std::max(std::fabs(v - 0.5f) - 0.34f, 0.0f);
  // The square is flat to 0.34 from the centre and rounded by 0.14 beyond, so it ends at 0.48 and
  // leaves a thin transparent rim.
  const float corner = std::sqrt(dx * dx + dy * dy);
  if (corner > 0.14f) return 0;
  if (v < 0.55f) {  // sky, a sun at the horizon
    const float sun = std::hypot(u - 0.5f, v - 0.5f);
    if (sun < 0.16f) return rgba(1.0f, 0.82f, 0.3f, 1);
    return rgba(0.95f - v * 0.9f, 0.45f + v * 0.4f, 0.75f, 1);
  }
  // The road narrows towards the horizon; a dashed centre line.
  const float t = (v - 0.55f) / 0.45f;
  // Half the road's width: 0.04 at the horizon, 0.46 at the bottom edge.
  const float half = 0.04f + 0.42f * t;
  if (std::fabs(u - 0.5f) < half) {
    if (std::fabs(u - 0.5f) < 0.012f + 0.02f * t && std::fmod(t * 6.0f, 1.0f) < 0.55f)
      return rgba(1, 1, 1, 1);
    return rgba(0.2f, 0.2f, 0.25f, 1);
  }
  return rgba(0.35f, 0.7f, 0.35f, 1);
}

}  // namespace

void setWindowIcon(SDL_Window* window) {
  std::vector<uint32_t> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = pixel(x, y);
  // The surface borrows the pixels, so the vector must outlive it. The masks match the byte order
  // rgba packs.
  SDL_Surface* s = SDL_CreateRGBSurfaceFrom(pixels.data(), kSize, kSize, 32, kSize * 4, 0xFF000000,
                                            0x00FF0000, 0x0000FF00, 0x000000FF);
  if (!s) return;
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

}  // namespace rf
