/*
 * Describes the game's icons as snippets of GLSL and registers them by name with a SpriteSet. A
 * snippet is the body of a distance function: it gets a point p and returns two distances, the
 * first for the icon's outline and the second for the darker detail, negative inside and positive
 * outside. Most icons stand complete in one table. The four d-pad icons share a single drawing
 * instead, and their table holds only the line that turns the point beforehand. addGameSprites()
 * walks both tables, so a new icon needs just a new row.
 */
#include "content/sprites/Sprites.hpp"

#include <string>

#include "engine/ui/Sprites.hpp"

namespace rf {

namespace {

// Each shape returns (the icon, a detail drawn darker inside it) on -1..1, y up.
struct Icon {
  // The key the sprite is registered under, so it has to differ from the other names in both
  // tables.
  const char* name;
  // Statements that may overwrite p, as the mirrored arrow does, and must end by returning a vec2.
  // A second value of 1.0 lies outside everywhere, which is how an icon without a detail says so.
  // In kDpadTurns this holds only the turn and returns nothing; kDpad supplies the rest.
  const char* shape;
  // Measured in the units of p, and left at 0 by icons that don't repeat. It has to match the
  // factor inside the snippet: stripes and dots scale p by 0.9 before fract(), so they repeat
  // every 1 / 0.9, about 1.11 units. Changing one without the other would leave a seam where the
  // tiles meet.
  float tile = 0.0f;  // the period of a pattern
};

// A d-pad with its left arm lit; each d-pad sprite first turns the lit arm its way.
constexpr const char* kDpad = R"(
  float cross = min(sdBox(p, vec2(0.34, 0.96), 0.12), sdBox(p, vec2(0.96, 0.34), 0.12));
  float lit = sdBox(p - vec2(-0.64, 0.0), vec2(0.32, 0.34), 0.12);
  return vec2(cross, max(cross, -lit));)";
// The turn moves the sampled point, not the drawing, so each row maps its own arm onto the left
// one. For dpadUp the point (0, 0.64) becomes (-0.64, 0), the centre of the lit arm, and for
// dpadDown (0, -0.64) lands there too. The cross looks the same after each of these turns, so only
// the lit arm seems to move. dpadLeft needs no turn and keeps an empty prefix.
constexpr Icon kDpadTurns[] = {{"dpadLeft", ""},
                               {"dpadRight", "p.x = -p.x;"},
                               {"dpadUp", "p = vec2(-p.y, p.x);"},
                               {"dpadDown", "p = vec2(p.y, -p.x);"}};

// Shapes combine through their distances: min() joins two, and max(a, -b) cuts b out of a. The
// fox's eye shows the cut: at its centre the eye circle gives -0.085, so max(head, 0.085) is
// positive and the point counts as outside, which makes a hole. A snippet that scales p down
// should scale its result back up, as the heart does with 1.25, or its distances no longer fit the
// -1..1 square. The two arrows repeat the same drawing after a mirror, so a change to one belongs
// in the other as well.
constexpr Icon kIcons[] = {
    {"star", "return vec2(sdStar(p, 0.98, 0.48), 1.0);"},
    {"coin", "return vec2(sdCircle(p, 0.95), min(ring(p, 0.7, 0.07), sdBox(p, vec2(0.1, 0.38), 0.05)));"},
    {"heart", R"(
  vec2 q = vec2(abs(p.x), p.y + 0.6) / 1.25;
  if (q.y + q.x > 1.0) return vec2((length(q - vec2(0.25, 0.75)) - sqrt(2.0) / 4.0) * 1.25, 1.0);
  vec2 a = q - vec2(0.0, 1.0), b = q - 0.5 * max(q.x + q.y, 0.0);
  return vec2(sqrt(min(dot(a, a), dot(b, b))) * sign(q.x - q.y) * 1.25, 1.0);)"},
    {"fuel", R"(
  float body = sdBox(p - vec2(-0.05, -0.12), vec2(0.62, 0.78), 0.15);
  float spout = sdSegment(p, vec2(0.35, 0.6), vec2(0.65, 0.9), 0.1);
  float handle = sdBox(p - vec2(-0.25, 0.78), vec2(0.28, 0.1), 0.05);
  float cross = min(sdSegment(p, vec2(-0.4, -0.55), vec2(0.3, 0.3), 0.07),
                    sdSegment(p, vec2(-0.4, 0.3), vec2(0.3, -0.55), 0.07));
  return vec2(min(min(body, spout), handle), cross);)"},
    {"nitro", R"(
  float body = sdBox(p - vec2(0.0, -0.2), vec2(0.4, 0.75), 0.3);
  float neck = sdBox(p - vec2(0.0, 0.65), vec2(0.16, 0.3), 0.05);
  float label = sdBox(p - vec2(0.0, -0.2), vec2(0.41, 0.16), 0.0);
  return vec2(min(body, neck), label);)"},
    {"magnet", R"(
  vec2 q = p - vec2(0.0, -0.1);
  float arc = q.y < 0.0 ? ring(q, 0.55, 0.2) : abs(abs(q.x) - 0.55) - 0.2;
  arc = max(arc, q.y - 0.85);
  float tips = max(arc, -(q.y - 0.55));
  return vec2(arc, tips);)"},
    {"arrowLeft", R"(
  float head = sdTriangle(p, vec2(-0.9, 0.0), vec2(0.0, 0.75), vec2(0.0, -0.75));
  float shaft = sdBox(p - vec2(0.35, 0.0), vec2(0.5, 0.25), 0.08);
  return vec2(min(head, shaft), 1.0);)"},
    {"arrowRight", R"(
  p.x = -p.x;
  float head = sdTriangle(p, vec2(-0.9, 0.0), vec2(0.0, 0.75), vec2(0.0, -0.75));
  float shaft = sdBox(p - vec2(0.35, 0.0), vec2(0.5, 0.25), 0.08);
  return vec2(min(head, shaft), 1.0);)"},
    {"pause", R"(
  return vec2(min(sdBox(p - vec2(-0.4, 0.0), vec2(0.2, 0.8), 0.08),
                  sdBox(p - vec2(0.4, 0.0), vec2(0.2, 0.8), 0.08)), 1.0);)"},
    {"brake", R"(
  // A warning light.
  float mark = min(sdBox(p - vec2(0.0, 0.12), vec2(0.09, 0.32), 0.05), sdCircle(p - vec2(0.0, -0.4), 0.1));
  float outer = min(ring(p, 0.86, 0.1), sdCircle(p, 0.6));
  return vec2(outer, min(mark, ring(p, 0.86, 0.1) + 2.0));)"},
    {"horn", R"(
  float bell = sdTriangle(p, vec2(-0.65, 0.0), vec2(0.35, 0.7), vec2(0.35, -0.7));
  float pipe = sdBox(p - vec2(-0.7, 0.0), vec2(0.22, 0.18), 0.04);
  float waves = max(min(ring(p - vec2(0.2, 0.0), 0.62, 0.05), ring(p - vec2(0.2, 0.0), 0.85, 0.05)), 0.45 - p.x);
  return vec2(min(min(bell, pipe), waves), 1.0);)"},
    {"video", R"(
  float screen = sdBox(p, vec2(0.9, 0.62), 0.15);
  float play = sdTriangle(p, vec2(-0.25, 0.35), vec2(0.4, 0.0), vec2(-0.25, -0.35));
  return vec2(screen, play);)"},
    {"check", R"(
  float tick = min(sdSegment(p, vec2(-0.5, 0.02), vec2(-0.14, -0.36), 0.13),
                   sdSegment(p, vec2(-0.14, -0.36), vec2(0.52, 0.36), 0.13));
  return vec2(sdCircle(p, 0.95), tick);)"},
    {"lock", R"(
  float body = sdBox(p - vec2(0.0, -0.35), vec2(0.68, 0.52), 0.12);
  vec2 q = p - vec2(0.0, 0.2);
  float shackle = q.y > 0.0 ? ring(q, 0.42, 0.11) : abs(abs(q.x) - 0.42) - 0.11;
  shackle = max(shackle, -q.y - 0.3);
  float hole = min(sdCircle(p - vec2(0.0, -0.28), 0.12), sdBox(p - vec2(0.0, -0.48), vec2(0.05, 0.16), 0.02));
  return vec2(min(body, shackle), hole);)"},
    // Gamepad parts for the button prompts: the pressed arm of the d-pad stays
    // light, the others are drawn darker.
    {"padShoulder", "return vec2(sdBox(p, vec2(0.95, 0.55), 0.4), 1.0);"},
    {"padTrigger", R"(
  float top = sdCircle(p - vec2(0.0, 0.25), 0.68);
  float grip = sdBox(p - vec2(0.0, -0.38), vec2(0.68, 0.58), 0.18);
  return vec2(min(top, grip), 1.0);)"},
    // Patterns laid over a bar's fill in the colour-blind-safe look, and the
    // low-fuel and low-time alarm.
    {"stripes", "return vec2(abs(fract((p.x + p.y) * 0.9) - 0.5) - 0.17, 1.0);", 1.0f / 0.9f},
    {"dots", "vec2 q = fract(p * 0.9) - 0.5; return vec2(length(q) - 0.17, 1.0);", 1.0f / 0.9f},
    {"warning", R"(
  float plate = sdTriangle(p, vec2(0.0, 0.92), vec2(-0.98, -0.8), vec2(0.98, -0.8)) - 0.04;
  float mark = min(sdSegment(p, vec2(0.0, 0.35), vec2(0.0, -0.22), 0.1), sdCircle(p - vec2(0.0, -0.5), 0.11));
  return vec2(plate, mark);)"},
    // Avatars: the eyes and visors are holes, so the backdrop behind shows through.
    {"avatarRacer", R"(
  float shell = min(sdCircle(p - vec2(0.0, 0.08), 0.82), sdBox(p - vec2(0.0, -0.5), vec2(0.7, 0.32), 0.2));
  float visor = sdBox(p - vec2(0.12, 0.02), vec2(0.58, 0.2), 0.16);
  float stripe = sdBox(p - vec2(-0.18, 0.55), vec2(0.09, 0.4), 0.03);
  return vec2(max(shell, -visor), stripe);)"},
    {"avatarFox", R"(
  float head = min(sdCircle(p - vec2(0.0, -0.02), 0.6), sdTriangle(p, vec2(-0.6, -0.05), vec2(0.6, -0.05), vec2(0.0, -0.9)));
  float ears = min(sdTriangle(p, vec2(-0.68, 0.95), vec2(-0.62, 0.15), vec2(-0.12, 0.45)),
                   sdTriangle(p, vec2(0.68, 0.95), vec2(0.12, 0.45), vec2(0.62, 0.15)));
  float eyes = min(sdCircle(p - vec2(-0.24, 0.05), 0.085), sdCircle(p - vec2(0.24, 0.05), 0.085));
  float muzzle = min(sdCircle(p - vec2(-0.28, -0.3), 0.24), sdCircle(p - vec2(0.28, -0.3), 0.24));
  float nose = sdCircle(p - vec2(0.0, -0.78), 0.09);
  return vec2(max(min(head, ears), -min(eyes, nose)), -muzzle);)"},
    {"avatarCat", R"(
  float head = sdCircle(p - vec2(0.0, -0.12), 0.72);
  float ears = min(sdTriangle(p, vec2(-0.7, 0.92), vec2(-0.72, 0.15), vec2(-0.15, 0.45)),
                   sdTriangle(p, vec2(0.7, 0.92), vec2(0.15, 0.45), vec2(0.72, 0.15)));
  vec2 q = vec2(abs(p.x) - 0.27, p.y + 0.02);
  float eyes = sdCircle(q * vec2(1.0, 0.6), 0.09);
  float nose = sdTriangle(p, vec2(-0.09, -0.22), vec2(0.09, -0.22), vec2(0.0, -0.33));
  float whiskers = min(sdSegment(vec2(abs(p.x), p.y), vec2(0.25, -0.35), vec2(0.75, -0.28), 0.025),
                       sdSegment(vec2(abs(p.x), p.y), vec2(0.25, -0.42), vec2(0.75, -0.5), 0.025));
  return vec2(max(min(head, ears), -min(eyes, nose)), whiskers);)"},
    {"avatarBear", R"(
  float head = min(sdCircle(p - vec2(0.0, -0.08), 0.7),
                   min(sdCircle(p - vec2(-0.58, 0.55), 0.27), sdCircle(p - vec2(0.58, 0.55), 0.27)));
  float innerEars = min(sdCircle(p - vec2(-0.58, 0.55), 0.13), sdCircle(p - vec2(0.58, 0.55), 0.13));
  float snout = sdCircle((p - vec2(0.0, -0.36)) * vec2(0.85, 1.0), 0.27);
  float eyes = min(sdCircle(p - vec2(-0.27, 0.06), 0.085), sdCircle(p - vec2(0.27, 0.06), 0.085));
  float nose = sdCircle((p - vec2(0.0, -0.26)) * vec2(0.8, 1.1), 0.09);
  return vec2(max(head, -min(eyes, nose)), min(snout, innerEars));)"},
    {"avatarRobot", R"(
  float head = sdBox(p - vec2(0.0, -0.12), vec2(0.68, 0.58), 0.14);
  float antenna = min(sdSegment(p, vec2(0.0, 0.45), vec2(0.0, 0.78), 0.05), sdCircle(p - vec2(0.0, 0.84), 0.11));
  float ears = sdBox(vec2(abs(p.x), p.y) - vec2(0.78, -0.12), vec2(0.1, 0.2), 0.03);
  float eyes = min(sdCircle(p - vec2(-0.3, 0.02), 0.15), sdCircle(p - vec2(0.3, 0.02), 0.15));
  float mouth = sdBox(p - vec2(0.0, -0.42), vec2(0.36, 0.07), 0.03);
  float grille = max(mouth, abs(fract((p.x + 0.36) * 6.0) - 0.5) * 0.17 - 0.03);
  return vec2(max(min(min(head, antenna), ears), -min(eyes, grille)), mouth);)"},
    {"avatarOwl", R"(
  float body = min(sdCircle(p - vec2(0.0, -0.1), 0.74),
                   min(sdTriangle(p, vec2(-0.72, 0.85), vec2(-0.62, 0.2), vec2(-0.2, 0.5)),
                       sdTriangle(p, vec2(0.72, 0.85), vec2(0.2, 0.5), vec2(0.62, 0.2))));
  float rings = min(sdCircle(p - vec2(-0.3, 0.08), 0.27), sdCircle(p - vec2(0.3, 0.08), 0.27));
  float pupils = min(sdCircle(p - vec2(-0.3, 0.08), 0.1), sdCircle(p - vec2(0.3, 0.08), 0.1));
  float beak = sdTriangle(p, vec2(-0.1, -0.12), vec2(0.1, -0.12), vec2(0.0, -0.36));
  float belly = max(sdCircle(p - vec2(0.0, -0.55), 0.36), -(p.y + 0.3));
  return vec2(max(body, -pupils), min(min(rings, beak), belly));)"},
};

}  // namespace

void addGameSprites(SpriteSet& sprites) {
  // The period goes along with every row here, 0 included, so plain icons and patterns take the
  // same path.
  for (const Icon& icon : kIcons) sprites.add(icon.name, icon.shape, icon.tile);
  // The turn has to come first, because kDpad measures p as soon as it starts. For dpadRight the
  // text begins with "p.x = -p.x;" and the shared drawing follows on the next line. The
  // std::string is needed since two character pointers can't be added, and the joined text is a
  // temporary, unlike the literals above. The tile of a turn isn't passed on, so setting one in
  // kDpadTurns would have no effect.
  for (const Icon& turn : kDpadTurns) sprites.add(turn.name, std::string(turn.shape) + kDpad);
}

}  // namespace rf
