/*
 * Turns UTF-8 text into glyph quads placed on screen. layoutText decodes the bytes to code points,
 * splits them at newlines and has wrapParagraph append the lines of each paragraph to one shared
 * list. The block's height, and so its vertical alignment, depends on the number of lines, which
 * is why glyphs are placed in a second pass over that list. Both passes add up the same advances
 * and kerning, so a line's measured width agrees with where its pen ends.
 */
#include "engine/render/TextLayout.hpp"

namespace rf {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct Line {
  std::vector<uint32_t> cps;
  float width = 0;
};

// Adds the kerning between neighbours to the advances, so n glyphs get n - 1 kernings and an empty
// list measures 0. The sum stays in baked units until the end.
float measure(FontAtlas& atlas, FontAtlas::Font font, const std::vector<uint32_t>& cps, float scale) {
  float w = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    w += atlas.glyph(font, cps[i]).advance;
    if (i + 1 < cps.size()) w += atlas.kerning(font, cps[i], cps[i + 1]);
  }
  return w * scale;
}

// A word too wide for the rect (a 10,000-letter name) is cut to fit and ends
// in "...", so it never runs over the page it sits on.
void clipToWidth(FontAtlas& atlas, const TextStyle& st, float scale, float maxWidth, Line& line) {
  if (line.width <= maxWidth || maxWidth <= 0) return;
  const std::vector<uint32_t> dots = {'.', '.', '.'};
  // The dots' width is set aside first. With maxWidth 100 and dots 12 wide, room is 88: of letters
  // 30 wide, two stay (60) and the third (90) goes. When not even the dots fit, they stand alone.
  const float room = maxWidth - measure(atlas, st.font, dots, scale);
  float w = 0;
  size_t keep = 0;
  while (keep < line.cps.size()) {
    const float next = w + atlas.glyph(st.font, line.cps[keep]).advance * scale;
    if (next > room) break;
    w = next;
    ++keep;
  }
  line.cps.resize(keep);
  line.cps.insert(line.cps.end(), dots.begin(), dots.end());
  // Measured afresh, since the loop above leaves out kerning and alignment relies on this width.
  line.width = measure(atlas, st.font, line.cps, scale);
}

// Splits one paragraph into lines no wider than `maxWidth` where spaces allow.
void wrapParagraph(FontAtlas& atlas, const TextStyle& st, float scale, const std::vector<uint32_t>& para,
                   float maxWidth, std::vector<Line>& out) {
  auto push = [&](Line& l) {
    if (st.wrap) clipToWidth(atlas, st, scale, maxWidth, l);
    out.push_back(l);
  };
  Line line;
  size_t i = 0;
  while (i < para.size()) {
    size_t end = i;
    while (end < para.size() && para[end] != ' ') ++end;
    std::vector<uint32_t> candidate = line.cps;
    if (!candidate.empty()) candidate.push_back(' ');
    candidate.insert(candidate.end(), para.begin() + i, para.begin() + end);
    const float w = measure(atlas, st.font, candidate, scale);
    // An empty line takes its word however wide it is; breaking here would put a blank line before
    // it. push then clips the word.
    if (st.wrap && !line.cps.empty() && w > maxWidth) {
      push(line);
      line.cps.assign(para.begin() + i, para.begin() + end);
      line.width = measure(atlas, st.font, line.cps, scale);
    } else {
      line.cps = std::move(candidate);
      line.width = w;
    }
    i = end < para.size() ? end + 1 : end;
  }
  // Runs for an empty paragraph too, so a blank line between two others keeps its height.
  push(line);
}

float alignedX(Text::Align a, const ScreenRect& r, float width) {
  switch (a) {
    case Text::Align::TopLeft:
    case Text::Align::Left:
    case Text::Align::BottomLeft:
      return r.x;
    case Text::Align::TopRight:
    case Text::Align::Right:
    case Text::Align::BottomRight:
      return r.x + r.w - width;
    default:
      return r.x + (r.w - width) * 0.5f;
  }
}

float alignedY(Text::Align a, const ScreenRect& r, float height) {
  switch (a) {
    case Text::Align::TopLeft:
    case Text::Align::Top:
    case Text::Align::TopRight:
      return r.y;
    case Text::Align::BottomLeft:
    case Text::Align::Bottom:
    case Text::Align::BottomRight:
      return r.y + r.h - height;
    default:
      return r.y + (r.h - height) * 0.5f;
  }
}

}  // namespace

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes follow the pattern
    // and the mask 0x7F >> 3 keeps its low four bits. E2 82 AC thus becomes 0x20AC.
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      ok = ok && (cc >> 6) == 2;
      cp = cp << 6 | (cc & 0x3F);
    }
    out.push_back(ok ? cp : kReplacement);
    // A broken sequence skips only its lead byte, so a valid character right behind it is still
    // read.
    i += ok ? len : 1;
  }
  return out;
}

TextBlock layoutText(FontAtlas& atlas, std::string_view utf8, const TextStyle& st, const ScreenRect& rect) {
  TextBlock block;
  const float scale = st.pixelSize / FontAtlas::kBakeSize;
  const float lineHeight = atlas.lineHeight(st.font) * scale;
  std::vector<Line> lines;
  std::vector<uint32_t> para;
  for (uint32_t cp : decodeUtf8(utf8)) {
    if (cp == '\n') {
      wrapParagraph(atlas, st, scale, para, rect.w, lines);
      para.clear();
    } else if (cp != '\r') {
      para.push_back(cp == '\t' ? ' ' : cp);
    }
  }
  wrapParagraph(atlas, st, scale, para, rect.w, lines);
  block.height = lineHeight * static_cast<float>(lines.size());
  float top = alignedY(st.align, rect, block.height);
  for (const Line& line : lines) {
    float pen = alignedX(st.align, rect, line.width);
    const float baseline = top + atlas.ascent(st.font) * scale;
    block.width = std::max(block.width, line.width);
    for (size_t i = 0; i < line.cps.size(); ++i) {
      const FontAtlas::Glyph& g = atlas.glyph(st.font, line.cps[i]);
      // A glyph without width in the atlas gets no quad but still moves the pen.
      if (g.u1 > g.u0)
        block.glyphs.push_back({pen + g.x0 * scale, baseline + g.y0 * scale, pen + g.x1 * scale,
                                baseline + g.y1 * scale, g.u0, g.v0, g.u1, g.v1});
      pen += g.advance * scale;
      if (i + 1 < line.cps.size()) pen += atlas.kerning(st.font, line.cps[i], line.cps[i + 1]) * scale;
    }
    block.caretX = pen;
    block.caretY = top;
    top += lineHeight;
  }
  return block;
}

}  // namespace rf
