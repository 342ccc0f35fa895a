/*
 * Holds the GLSL sources for the UI's quads and for baking sprite shapes into an atlas. The vertex
 * stage turns pixel positions into clip space and hands each quad's settings on unblended; the
 * fragment stage turns them into a signed distance in pixels, negative inside, and from that into
 * alpha. The bake program fills the atlas that the sprite branch samples, so both must be given
 * the same cells and the same range. KIND must be defined for the vertex and fragment programs,
 * and FILLED for rects and sprites, on lines placed after `#version`, which GLSL wants first.
 */
#pragma once

namespace rf::shaders {

// Positions are pixels with y down, so y is flipped for clip space: on an 800 by 600 screen (200,
// 150) becomes (-0.5, 0.5). A rect's radius is held to half its shorter side, so 100 by 20 with
// radius 30 gets 10. The ring test is also true for kind 4, which does no harm because that
// fragment program reads only the colour. The flat outputs come from one vertex of each triangle,
// so a quad's six vertices must carry equal settings. A sprite id indexes u_cells and must stay in
// 0..31.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;  // kind, sprite, radius or text scale, outline
layout(location = 4) in vec4 a_size;    // rect w, h in pixels, fill mode + 4 * origin, fill amount
uniform vec2 u_screen;
uniform vec4 u_cells[32];  // sprites: by id, the atlas texel of p = 0, texels per unit, a pattern's period
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_params;
flat out vec4 v_size;
flat out vec4 v_box;  // rects and focus rings: the box's half size, its corner radius, 1 for a ring
flat out vec4 v_cell;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  v_size = a_size;
  // A focus ring is the 4-pixel band along a box 2 pixels inside its quad.
  float ring = a_params.x > 2.5 ? 1.0 : 0.0;
  float radius = ring > 0.5 ? a_params.z : min(a_params.z, 0.5 * min(a_size.x, a_size.y));
  v_box = vec4(a_size.xy * 0.5 - 2.0 * ring, radius, ring);
#if KIND == 1
  v_cell = u_cells[int(a_params.y + 0.5)];
#else
  v_cell = vec4(0.0);
#endif
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Kinds: 0 rounded rect, 1 sprite, 2 text glyph, 3 focus ring (drawn by the
// rect's program). The fragment program is kUiFragmentHead, kSpriteHelpers,
// then kUiFragmentMain.
inline constexpr const char* kUiFragmentHead = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_params;
flat in vec4 v_size;
flat in vec4 v_box;
flat in vec4 v_cell;
uniform sampler2D u_atlas;
uniform float u_distanceScale;
uniform sampler2D u_sprites;  // shape and detail distance of every sprite, baked once
uniform vec2 u_spriteTexel;   // 1 / the sprite atlas's size
uniform float u_spriteRange;  // texels of distance from 0 to 1 in the sprite atlas
out vec4 o_color;
)";

// The distance functions sprite shapes are built from (SpriteSet: on a square
// of -1..1, y up); the rects use sdBox.
inline constexpr const char* kSpriteHelpers = R"(
float sdBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdCircle(vec2 p, float r) { return length(p) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float sdStar(vec2 p, float r, float inner) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float ring(vec2 p, float r, float w) { return abs(length(p) - r) - w; }

)";

inline constexpr const char* kUiFragmentMain = R"(bool outsideFill(vec2 uv) {
  int mode = int(mod(v_size.z, 4.0) + 0.5);
  int origin = int(v_size.z / 4.0);
  float amount = v_size.w;
  if (mode == 1) return origin == 0 ? uv.x > amount : uv.x < 1.0 - amount;
  if (mode == 2) return origin == 0 ? 1.0 - uv.y > amount : uv.y > amount;
  if (mode == 3) {
    vec2 c = vec2(uv.x - 0.5, 0.5 - uv.y);
    if (origin != 0) c.x = -c.x;
    float a = atan(c.x, c.y) / 6.2831853;
    return fract(a + 1.0) > amount;
  }
  return false;
}

// KIND and FILLED are defined per program: one program per look keeps the
// software rasteriser from running every branch for every pixel.
#if KIND == 4
void main() { o_color = v_color; }  // the flat inside of a panel
#else
void main() {
  vec2 size = v_size.xy;
  vec4 color = v_color;
#if KIND == 2
  float s = texture(u_atlas, v_uv).r;
  float dist = (s - 0.5) * 255.0 / u_distanceScale * v_params.z;
  float fill = clamp(dist + 0.5, 0.0, 1.0);
  float outline = v_params.w;
  if (outline > 0.0) {
    float edge = clamp(dist + outline + 0.5, 0.0, 1.0);
    vec3 rgb = mix(vec3(0.05), color.rgb, fill);
    o_color = vec4(rgb, color.a * max(fill, edge * 0.85));
  } else {
    o_color = vec4(color.rgb, color.a * fill);
  }
#else
#if FILLED
  if (outsideFill(v_uv)) discard;
#endif
  vec2 px = (v_uv - 0.5) * size;
#if KIND == 1
  float unit = 0.5 * min(size.x, size.y);
  vec2 p = px / unit;
  p.y = -p.y;
  // A pattern repeats its one baked period; a shape past its square (a longer
  // rect) is as far from it as from the square's edge, and more.
  bool pattern = v_cell.w > 0.0;
  vec2 q = pattern ? mod(p, v_cell.w) : clamp(p, -1.0, 1.0);
  vec2 baked = textureLod(u_sprites, (v_cell.xy + q * v_cell.z) * u_spriteTexel, 0.0).rg;
  vec2 sd = (baked - 0.5) * (u_spriteRange / v_cell.z);
  float d = (sd.x + (pattern ? 0.0 : length(p - q))) * unit;
  // The detail's edge is smoothed over a pixel like the shape's: a hard step on
  // a sampled distance would flip whole rows where the edge meets pixel centres.
  color.rgb *= mix(0.62, 1.0, clamp(0.5 + sd.y * unit, 0.0, 1.0));
#else
  float d = sdBox(px, v_box.xy, v_box.z);
  d = mix(d, abs(d) - 2.0, v_box.w);
#endif
  float a = clamp(0.5 - d, 0.0, 1.0);
  if (a <= 0.0) discard;
  o_color = vec4(color.rgb, color.a * a);
#endif
}
#endif
)";

// The sprite bake: a quad over the viewport (one atlas cell), no vertex data.
inline constexpr const char* kSpriteBakeVertex = R"(#version 330 core
void main() {
  vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Its fragment program is kSpriteBakeHead, kSpriteHelpers, `vec2 spriteOf(vec2 p)`
// made of the shape, then kSpriteBakeMain.
inline constexpr const char* kSpriteBakeHead = R"(#version 330 core
uniform vec3 u_cell;   // the texel of p = 0, texels per unit
uniform float u_range; // texels of distance from 0 to 1
out vec4 o_distance;
)";

// The reverse of the sprite lookup in kUiFragmentMain: a texel becomes a point in shape units, and
// the two distances from `spriteOf` (x the shape, y the detail) are stored in red and green with
// the edge at 0.5. With a range of 8 texels, a distance of -2 is stored as 0.25 and read back as
// (0.25 - 0.5) * 8 = -2. Distances beyond half the range are clamped, so only those near the edge
// are exact. gl_FragCoord counts from the corner of the whole target, so u_cell must be in atlas
// texels, not relative to the viewport.
inline constexpr const char* kSpriteBakeMain = R"(
void main() {
  vec2 p = (gl_FragCoord.xy - u_cell.xy) / u_cell.z;
  vec2 d = spriteOf(p) * u_cell.z;
  o_distance = vec4(clamp(0.5 + d / u_range, 0.0, 1.0), 0.0, 1.0);
}
)";

}  // namespace rf::shaders
