#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// The procedural sprites an Image can name, by name. Two are built in: "" (a
// plain rect) and "round" (a disc). The game registers its own with a shape: the
// body of a GLSL function `vec2 sprite(vec2 p)` over a square of -1..1 (y up)
// that returns (signed distance to the shape, signed distance to a detail drawn
// darker inside it; 1.0 for none). The shape may use the helpers sdBox(p, half,
// radius), sdCircle(p, r), sdSegment(p, a, b, r), sdTriangle(p, p0, p1, p2),
// sdStar(p, r, inner) and ring(p, r, width). A pattern laid over a long rect
// (p.x runs past -1..1 there) gives the period it repeats at in both x and y.
// Provided as a world service.
class SpriteSet {
 public:
  static constexpr int kRect = 0;
  static constexpr int kRound = 1;
  // Ids fit the renderer's table of atlas cells.
  static constexpr int kMaxSprites = 32;

  SpriteSet();
  // The id of `name`. Adding a name again replaces its shape and keeps its id.
  // -1 when the set is full or the name is empty. `tile` > 0: the shape repeats
  // every `tile` units across and up.
  int add(std::string_view name, std::string shape, float tile = 0.0f);
  // -1 for a name that is not in the set.
  int idOf(std::string_view name) const;
  // The GLSL body for `id`; a plain square for an id that is not in the set.
  const std::string& shapeOf(int id) const;
  // The period a pattern repeats at; 0 for a shape drawn once on -1..1.
  float tileOf(int id) const;
  int size() const { return static_cast<int>(sprites_.size()); }

 private:
  struct Sprite {
    std::string name;
    std::string shape;
    float tile = 0.0f;
  };
  std::vector<Sprite> sprites_;
};

}  // namespace rf
