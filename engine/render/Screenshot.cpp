/*
 * Copies the window's back buffer into top-down RGBA bytes and writes such bytes out as a PNG
 * through stb_image_write, whose implementation is compiled here. Reading needs the GL context
 * current and has to come before the buffers are swapped, because a swap leaves the back buffer
 * undefined.
 */
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/render/Renderer.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace rf {

std::vector<uint8_t> readBackBuffer(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; images run top-down.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Rows are swapped in pairs from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places
  // and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + y * row;
    uint8_t* b = pixels.data() + (height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  return pixels;
}

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // stb gets a bare pointer and reads width * height * 4 bytes, so a shorter buffer has to be
  // refused first.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4 ||
      !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    spdlog::error("screenshot {} could not be written", path);
    return false;
  }
  spdlog::info("screenshot written to {}", path);
  return true;
}

}  // namespace rf
