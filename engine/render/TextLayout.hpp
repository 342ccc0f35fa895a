#pragma once
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

struct TextStyle {
  FontAtlas::Font font = FontAtlas::Regular;
  float pixelSize = 28.0f;
  Text::Align align = Text::Align::Center;
  bool wrap = true;  // break lines at spaces to fit the rect's width
};

struct PlacedGlyph {
  float x0, y0, x1, y1;  // screen pixels, y down
  float u0, v0, u1, v1;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;               // of the widest line
  float height = 0;              // of all lines
  float caretX = 0, caretY = 0;  // the pen after the last character (top of its line)
};

// Decodes UTF-8; a broken sequence reads as U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

// Lays text out in `rect` with one of the nine alignments; lines break at
// '\n' and, when wrapping, at spaces before a word that would overflow.
TextBlock layoutText(FontAtlas& atlas, std::string_view utf8, const TextStyle& style, const ScreenRect& rect);

}  // namespace rf
