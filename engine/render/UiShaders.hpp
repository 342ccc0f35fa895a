#pragma once

namespace rf::shaders {

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;  // kind, sprite, radius or text scale, outline
layout(location = 4) in vec4 a_size;    // rect w, h in pixels, fill mode + 4 * origin, fill amount
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_params;
flat out vec4 v_size;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_params = a_params;
  v_size = a_size;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Kinds: 0 rounded rect, 1 procedural sprite, 2 text glyph, 3 focus ring.
// Sprites are distance functions on a square of -1..1, y up.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_params;
flat in vec4 v_size;
uniform sampler2D u_atlas;
uniform float u_distanceScale;
out vec4 o_color;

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
float sdHeart(vec2 p) {
  p.y += 0.6;
  p *= 1.0 / 1.25;
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return (sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0) * 1.25;
  vec2 a = p - vec2(0.0, 1.0), b = p - 0.5 * max(p.x + p.y, 0.0);
  return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y) * 1.25;
}
float ring(vec2 p, float r, float w) { return abs(length(p) - r) - w; }

// x: the shape, y: a detail drawn darker inside it.
vec2 sprite(vec2 p) {
  const int id = SPRITE;
  if (id == 1) return vec2(sdCircle(p, 0.97), 1.0);
  if (id == 2) return vec2(sdStar(p, 0.98, 0.48), 1.0);
  if (id == 3) return vec2(sdCircle(p, 0.95), min(ring(p, 0.7, 0.07), sdBox(p, vec2(0.1, 0.38), 0.05)));
  if (id == 4) return vec2(sdHeart(p), 1.0);
  if (id == 5) {  // fuel can
    float body = sdBox(p - vec2(-0.05, -0.12), vec2(0.62, 0.78), 0.15);
    float spout = sdSegment(p, vec2(0.35, 0.6), vec2(0.65, 0.9), 0.1);
    float handle = sdBox(p - vec2(-0.25, 0.78), vec2(0.28, 0.1), 0.05);
    float cross = min(sdSegment(p, vec2(-0.4, -0.55), vec2(0.3, 0.3), 0.07),
                      sdSegment(p, vec2(-0.4, 0.3), vec2(0.3, -0.55), 0.07));
    return vec2(min(min(body, spout), handle), cross);
  }
  if (id == 6) {  // nitro bottle
    float body = sdBox(p - vec2(0.0, -0.2), vec2(0.4, 0.75), 0.3);
    float neck = sdBox(p - vec2(0.0, 0.65), vec2(0.16, 0.3), 0.05);
    float label = sdBox(p - vec2(0.0, -0.2), vec2(0.41, 0.16), 0.0);
    return vec2(min(body, neck), label);
  }
  if (id == 7) {  // magnet
    vec2 q = p - vec2(0.0, -0.1);
    float arc = q.y < 0.0 ? ring(q, 0.55, 0.2) : abs(abs(q.x) - 0.55) - 0.2;
    arc = max(arc, q.y - 0.85);
    float tips = max(arc, -(q.y - 0.55));
    return vec2(arc, tips);
  }
  if (id == 8 || id == 9) {  // arrows
    if (id == 9) p.x = -p.x;
    float head = sdTriangle(p, vec2(-0.9, 0.0), vec2(0.0, 0.75), vec2(0.0, -0.75));
    float shaft = sdBox(p - vec2(0.35, 0.0), vec2(0.5, 0.25), 0.08);
    return vec2(min(head, shaft), 1.0);
  }
  if (id == 10) return vec2(min(sdBox(p - vec2(-0.4, 0.0), vec2(0.2, 0.8), 0.08),
                                sdBox(p - vec2(0.4, 0.0), vec2(0.2, 0.8), 0.08)), 1.0);  // pause
  if (id == 11) {  // brake: a warning light
    float mark = min(sdBox(p - vec2(0.0, 0.12), vec2(0.09, 0.32), 0.05), sdCircle(p - vec2(0.0, -0.4), 0.1));
    float outer = min(ring(p, 0.86, 0.1), sdCircle(p, 0.6));
    return vec2(outer, min(mark, ring(p, 0.86, 0.1) + 2.0));
  }
  if (id == 12) {  // horn
    float bell = sdTriangle(p, vec2(-0.65, 0.0), vec2(0.35, 0.7), vec2(0.35, -0.7));
    float pipe = sdBox(p - vec2(-0.7, 0.0), vec2(0.22, 0.18), 0.04);
    float waves = max(min(ring(p - vec2(0.2, 0.0), 0.62, 0.05), ring(p - vec2(0.2, 0.0), 0.85, 0.05)), 0.45 - p.x);
    return vec2(min(min(bell, pipe), waves), 1.0);
  }
  if (id == 13) {  // video
    float screen = sdBox(p, vec2(0.9, 0.62), 0.15);
    float play = sdTriangle(p, vec2(-0.25, 0.35), vec2(0.4, 0.0), vec2(-0.25, -0.35));
    return vec2(screen, play);
  }
  if (id == 14) {  // lock
    float body = sdBox(p - vec2(0.0, -0.35), vec2(0.68, 0.52), 0.12);
    vec2 q = p - vec2(0.0, 0.2);
    float shackle = q.y > 0.0 ? ring(q, 0.42, 0.11) : abs(abs(q.x) - 0.42) - 0.11;
    shackle = max(shackle, -q.y - 0.3);
    float hole = min(sdCircle(p - vec2(0.0, -0.28), 0.12), sdBox(p - vec2(0.0, -0.48), vec2(0.05, 0.16), 0.02));
    return vec2(min(body, shackle), hole);
  }
  // Avatars: the eyes and visors are holes, so the backdrop behind shows through.
  if (id == 15) {  // racer in a helmet
    float shell = min(sdCircle(p - vec2(0.0, 0.08), 0.82), sdBox(p - vec2(0.0, -0.5), vec2(0.7, 0.32), 0.2));
    float visor = sdBox(p - vec2(0.12, 0.02), vec2(0.58, 0.2), 0.16);
    float stripe = sdBox(p - vec2(-0.18, 0.55), vec2(0.09, 0.4), 0.03);
    return vec2(max(shell, -visor), stripe);
  }
  if (id == 16) {  // fox
    float head = min(sdCircle(p - vec2(0.0, -0.02), 0.6), sdTriangle(p, vec2(-0.6, -0.05), vec2(0.6, -0.05), vec2(0.0, -0.9)));
    float ears = min(sdTriangle(p, vec2(-0.68, 0.95), vec2(-0.62, 0.15), vec2(-0.12, 0.45)),
                     sdTriangle(p, vec2(0.68, 0.95), vec2(0.12, 0.45), vec2(0.62, 0.15)));
    float eyes = min(sdCircle(p - vec2(-0.24, 0.05), 0.085), sdCircle(p - vec2(0.24, 0.05), 0.085));
    float muzzle = min(sdCircle(p - vec2(-0.28, -0.3), 0.24), sdCircle(p - vec2(0.28, -0.3), 0.24));
    float nose = sdCircle(p - vec2(0.0, -0.78), 0.09);
    return vec2(max(min(head, ears), -min(eyes, nose)), -muzzle);
  }
  if (id == 17) {  // cat
    float head = sdCircle(p - vec2(0.0, -0.12), 0.72);
    float ears = min(sdTriangle(p, vec2(-0.7, 0.92), vec2(-0.72, 0.15), vec2(-0.15, 0.45)),
                     sdTriangle(p, vec2(0.7, 0.92), vec2(0.15, 0.45), vec2(0.72, 0.15)));
    vec2 q = vec2(abs(p.x) - 0.27, p.y + 0.02);
    float eyes = sdCircle(q * vec2(1.0, 0.6), 0.09);
    float nose = sdTriangle(p, vec2(-0.09, -0.22), vec2(0.09, -0.22), vec2(0.0, -0.33));
    float whiskers = min(sdSegment(vec2(abs(p.x), p.y), vec2(0.25, -0.35), vec2(0.75, -0.28), 0.025),
                         sdSegment(vec2(abs(p.x), p.y), vec2(0.25, -0.42), vec2(0.75, -0.5), 0.025));
    return vec2(max(min(head, ears), -min(eyes, nose)), whiskers);
  }
  if (id == 18) {  // bear
    float head = min(sdCircle(p - vec2(0.0, -0.08), 0.7),
                     min(sdCircle(p - vec2(-0.58, 0.55), 0.27), sdCircle(p - vec2(0.58, 0.55), 0.27)));
    float innerEars = min(sdCircle(p - vec2(-0.58, 0.55), 0.13), sdCircle(p - vec2(0.58, 0.55), 0.13));
    float snout = sdCircle((p - vec2(0.0, -0.36)) * vec2(0.85, 1.0), 0.27);
    float eyes = min(sdCircle(p - vec2(-0.27, 0.06), 0.085), sdCircle(p - vec2(0.27, 0.06), 0.085));
    float nose = sdCircle((p - vec2(0.0, -0.26)) * vec2(0.8, 1.1), 0.09);
    return vec2(max(head, -min(eyes, nose)), min(snout, innerEars));
  }
  if (id == 19) {  // robot
    float head = sdBox(p - vec2(0.0, -0.12), vec2(0.68, 0.58), 0.14);
    float antenna = min(sdSegment(p, vec2(0.0, 0.45), vec2(0.0, 0.78), 0.05), sdCircle(p - vec2(0.0, 0.84), 0.11));
    float ears = sdBox(vec2(abs(p.x), p.y) - vec2(0.78, -0.12), vec2(0.1, 0.2), 0.03);
    float eyes = min(sdCircle(p - vec2(-0.3, 0.02), 0.15), sdCircle(p - vec2(0.3, 0.02), 0.15));
    float mouth = sdBox(p - vec2(0.0, -0.42), vec2(0.36, 0.07), 0.03);
    float grille = max(mouth, abs(fract((p.x + 0.36) * 6.0) - 0.5) * 0.17 - 0.03);
    return vec2(max(min(min(head, antenna), ears), -min(eyes, grille)), mouth);
  }
  if (id == 20) {  // owl
    float body = min(sdCircle(p - vec2(0.0, -0.1), 0.74),
                     min(sdTriangle(p, vec2(-0.72, 0.85), vec2(-0.62, 0.2), vec2(-0.2, 0.5)),
                         sdTriangle(p, vec2(0.72, 0.85), vec2(0.2, 0.5), vec2(0.62, 0.2))));
    float rings = min(sdCircle(p - vec2(-0.3, 0.08), 0.27), sdCircle(p - vec2(0.3, 0.08), 0.27));
    float pupils = min(sdCircle(p - vec2(-0.3, 0.08), 0.1), sdCircle(p - vec2(0.3, 0.08), 0.1));
    float beak = sdTriangle(p, vec2(-0.1, -0.12), vec2(0.1, -0.12), vec2(0.0, -0.36));
    float belly = max(sdCircle(p - vec2(0.0, -0.55), 0.36), -(p.y + 0.3));
    return vec2(max(body, -pupils), min(min(rings, beak), belly));
  }
  return vec2(sdBox(p, vec2(1.0), 0.0), 1.0);
}

bool outsideFill(vec2 uv) {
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

// KIND, FILLED (and SPRITE for sprites) are defined per program: one program
// per look keeps the software rasteriser from running every branch for every pixel.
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
  vec2 sd = sprite(p);
  float d = sd.x * unit;
  if (sd.y < 0.0) color.rgb *= 0.62;
#elif KIND == 3
  float d = abs(sdBox(px, size * 0.5 - 2.0, v_params.z)) - 2.0;
#else
  float d = sdBox(px, size * 0.5, min(v_params.z, 0.5 * min(size.x, size.y)));
#endif
  float a = clamp(0.5 - d, 0.0, 1.0);
  if (a <= 0.0) discard;
  o_color = vec4(color.rgb, color.a * a);
#endif
}
#endif
)";

}  // namespace rf::shaders
