#pragma once

namespace rf::shaders {

// Lighting and fog are computed per vertex (flat faces look the same and the
// software rasteriser saves most of its time). A patterned surface gets two
// finished colours per vertex, lit and fogged: the plain one and the pattern's.
// The fragment stage only works out how much of the pattern a pixel shows and
// mixes the two, from pattern coordinates already scaled per vertex.
// Every value handed from vertex to pixel costs the software rasteriser on
// each pixel, so opaque programs (BLENDED 0) hand over colours without alpha
// and each pattern only the coordinates it reads.
inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_row0;
layout(location = 3) in vec4 i_row1;
layout(location = 4) in vec4 i_row2;
layout(location = 5) in vec4 i_color;
layout(location = 6) in vec4 i_emissive;
layout(location = 7) in vec4 i_patternColor;
layout(location = 8) in vec4 i_patternParams;
layout(location = 9) in vec4 i_axisScale;
layout(location = 10) in vec4 i_patternShape;

uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_bend;   // horizontal, vertical, scale (0: off)
uniform vec2 u_fog;    // start, end
uniform vec3 u_fogColor;

// Soft spots fade to nothing at their rim: always with alpha.
#if BLENDED || PATTERN == 6
#define SHADE vec4
#define WITH_ALPHA(rgb, a) vec4(rgb, a)
#else
#define SHADE vec3
#define WITH_ALPHA(rgb, a) (rgb)
#endif
#if PATTERN == 2
#define COORD vec3
#else
#define COORD vec2
#endif

#if PATTERN == 0
// The whole colour per vertex: the fragment stage only writes it.
out SHADE v_shade;
#else
#if PATTERN != 6
out SHADE v_plain;    // colour where the pattern is 0 (a blob's is its own, unseen)
#endif
out SHADE v_pattern;  // colour where it is 1
out COORD v_coord;    // pattern coordinates, scaled
flat out vec4 v_shape;  // the pattern's shape parameters; w: half a line's width, scaled
#endif

void main() {
  vec4 p = vec4(a_position, 1.0);
  vec3 world = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
  int flags = int(i_patternParams.z + 0.5);
  if ((flags & 2) != 0) {
    float d = max(0.0, world.z - u_cameraPosition.z);
    world.xy += u_bend.xy * (d * d * u_bend.z);
  }
  vec3 axes = max(i_axisScale.xyz, vec3(1e-6));
  vec3 n = a_normal / (axes * axes);
  vec3 worldNormal = normalize(vec3(dot(i_row0.xyz, n), dot(i_row1.xyz, n), dot(i_row2.xyz, n)));
  float diffuse = max(dot(worldNormal, -u_lightDirection), 0.0);
  vec3 light = (flags & 1) != 0 ? vec3(1.0) : u_ambient + u_lightColor * diffuse;
  float dist = length(world - u_cameraPosition);
  float fog = clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
#if PATTERN == 0
  v_shade = WITH_ALPHA(mix(i_color.rgb * light + i_emissive.rgb, u_fogColor, fog), i_color.a);
#else
  vec3 lit = light * (1.0 - fog);
  vec3 added = i_emissive.rgb * (1.0 - fog) + u_fogColor * fog;
  SHADE plain = WITH_ALPHA(i_color.rgb * lit + added, i_color.a);
#if PATTERN != 6
  v_plain = plain;
#endif
  v_shape = vec4(i_patternShape.xyz, i_patternShape.x * i_patternParams.x);
#if PATTERN == 3
  // Lit windows glow: their colour is not shaded by the sun.
  v_pattern = WITH_ALPHA(i_patternColor.rgb * (1.0 - fog) + added, i_patternColor.a);
#else
  v_pattern = WITH_ALPHA(i_patternColor.rgb * lit + added, i_patternColor.a);
#endif
  vec3 o = a_position * axes;
  vec2 scale = i_patternParams.xy;
#if PATTERN == 1
  v_coord = vec2(o.x * scale.x, o.z * scale.y);
#elif PATTERN == 2
  // Stripes share the checker's program: the checker of (2u, 0, 0) lights
  // the second half of every whole unit of u, as stripes do.
  if (i_emissive.w > 3.5)
    v_coord = vec3(2.0 * (o.x * scale.x + o.y * scale.y), 0.0, 0.0);
  else
    v_coord = o * vec3(scale.x, scale.y, scale.x);
#elif PATTERN == 3
  v_coord = vec2(o.x + o.z, o.y) * scale;
#elif PATTERN == 4
  v_coord = vec2(o.x * scale.x + o.y * scale.y, 0.0);
#elif PATTERN == 6
  // Blob: the unit face's own coordinates, -1..1 across; the pixel stage fades
  // its colour's alpha to nothing at the rim.
  v_coord = a_position.xz * 2.0;
  v_pattern = plain;
#else
  v_coord = o.xz * scale + o.y * scale.x;
#endif
#endif
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
#if BLENDED || PATTERN == 6
#define SHADE vec4
#define OPAQUE(c) (c)
#else
#define SHADE vec3
#define OPAQUE(c) vec4(c, 1.0)
#endif
#if PATTERN == 2
#define COORD vec3
#else
#define COORD vec2
#endif
#if PATTERN == 0
in SHADE v_shade;
#else
#if PATTERN != 6
in SHADE v_plain;
#endif
in SHADE v_pattern;
in COORD v_coord;
flat in vec4 v_shape;
#endif

uniform int u_detail;  // 0 full pattern detail, higher: simpler (texture quality)
out vec4 o_color;

#if PATTERN != 0
// Integer hashing: far cheaper than the usual sine hash on a software rasteriser.
float hash(vec2 p) {
  uvec2 q = uvec2(ivec2(p)) * uvec2(1597334673u, 3812015801u);
  uint n = (q.x ^ q.y) * 1597334673u;
  return float(n >> 8) * (1.0 / 16777216.0);
}

float valueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

// Lines every unit across (half as wide as v_shape.w), dashed along v (lit
// fraction v_shape.y); with v_shape.z set the line at u = 0 stays solid.
float dashedLines(vec2 c) {
  float line = step(abs(c.x - floor(c.x + 0.5)), v_shape.w);
  float dash = step(fract(c.y), v_shape.y);
  float solid = step(abs(c.x), v_shape.w) * step(0.5, v_shape.z);
  return max(solid, line * dash);
}

float checker(vec3 c) {
  vec3 cell = floor(c);
  return mod(cell.x + cell.y + cell.z, 2.0);
}

// A grid of lit cells (v_shape.xy of each cell, centred); a share v_shape.z stays dark.
float litCells(vec2 cell) {
  vec2 f = abs(fract(cell) - 0.5) * 2.0;
  float inside = step(f.x, v_shape.x) * step(f.y, v_shape.y);
  return inside * step(v_shape.z, hash(floor(cell)));
}

float noisePattern(vec2 p) {
  float n = valueNoise(p);
  if (u_detail == 0) n = n * 0.65 + valueNoise(p * 4.1) * 0.35;
  return n;
}

// PATTERN is defined per program, so each program runs only its own pattern:
// the software rasteriser would otherwise evaluate every branch for every pixel.
void main() {
#if PATTERN == 1
  float m = dashedLines(v_coord);
#elif PATTERN == 2
  float m = checker(v_coord);
#elif PATTERN == 3
  float m = litCells(v_coord.xy);
#elif PATTERN == 4
  float m = step(0.5, fract(v_coord.x));
#elif PATTERN == 6
  // One colour, its alpha faded: half the values a pixel of a spot used to read.
  o_color = vec4(v_pattern.rgb, v_pattern.a * (1.0 - smoothstep(v_shape.x, 1.0, length(v_coord.xy))));
#else
  float m = noisePattern(v_coord.xy);
#endif
#if PATTERN != 6
  o_color = OPAQUE(mix(v_plain, v_pattern, m));
#endif
}
#else
void main() { o_color = OPAQUE(v_shade); }
#endif
)";

// A grid of screen cells at the far plane, drawn after the opaque geometry
// with a less-or-equal depth test, so it only fills what is still empty. The
// gradient changes slowly, so it is computed per vertex: the fragment stage
// only writes a colour (a power per pixel costs the software rasteriser dearly).
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 u_inverseViewProjection;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform ivec2 u_grid;  // columns, rows
uniform vec3 u_sunDirection;  // towards the sun
uniform vec3 u_sunGlow;
uniform vec4 u_haze;  // colour, amount
out vec3 v_color;
void main() {
  const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(0, 1), ivec2(1, 0), ivec2(1, 0), ivec2(0, 1), ivec2(1, 1));
  int cell = gl_VertexID / 6;
  ivec2 c = ivec2(cell % u_grid.x, cell / u_grid.x) + corners[gl_VertexID % 6];
  vec2 p = vec2(float(c.x) / float(u_grid.x) * 2.0 - 1.0, 1.0 - float(c.y) / float(u_grid.y) * 2.0);
  vec4 farPoint = u_inverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 nearPoint = u_inverseViewProjection * vec4(p, -1.0, 1.0);
  vec3 ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  vec3 dir = normalize(ray);
  float h = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(u_horizon, u_top, pow(h, 0.55));
  sky = mix(sky, u_haze.rgb, u_haze.a * exp(-h * 9.0));
  float toSun = max(dot(dir, u_sunDirection), 0.0);
  v_color = sky + u_sunGlow * (pow(toSun, 12.0) * 0.6 + pow(toSun, 90.0) * 0.8);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// The sun's disc: one small quad around the sun's direction at the far plane,
// drawn where the sky shows, with a soft rim. Its area is tiny, so the
// per-pixel edge costs next to nothing.
inline constexpr const char* kSunVertex = R"(#version 330 core
uniform mat4 u_rotationProjection;  // projection * view without its translation
uniform vec3 u_sunDirection;
uniform float u_radius;  // tangent of the disc's angular radius
out vec2 v_corner;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) * 2.0 - 1.0;
  vec3 d = normalize(u_sunDirection);
  vec3 side = normalize(cross(abs(d.y) > 0.99 ? vec3(1, 0, 0) : vec3(0, 1, 0), d));
  vec3 up = cross(d, side);
  vec3 p = d + (corner.x * side + corner.y * up) * u_radius * 1.6;
  vec4 clip = u_rotationProjection * vec4(p, 1.0);
  gl_Position = clip.xyww;  // on the far plane
  v_corner = corner * 1.6;
}
)";

inline constexpr const char* kSunFragment = R"(#version 330 core
in vec2 v_corner;
uniform vec3 u_color;
out vec4 o_color;
void main() {
  float r = length(v_corner);
  o_color = vec4(u_color, 1.0 - smoothstep(0.85, 1.0, r));
}
)";

}  // namespace rf::shaders
