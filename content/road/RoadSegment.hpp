#pragma once
#include <string>

#include "content/road/Kit.hpp"

namespace rf {

// Every road segment is this long along z; seven of them make the live road of
// 896 units that the road generator keeps extending.
inline constexpr float kSegmentLength = 128.0f;
inline constexpr int kLiveSegments = 7;

// The road's cross-section, shared by every environment.
inline constexpr float kRoadCentreX = 2.5f;
inline constexpr float kRoadHalfWidth = 10.5f;  // asphalt from x = -8 to 13
// Four lanes of this width, their centres 5 apart from x = -5; a solid line
// between the two directions at the road's centre, dashed ones between lanes.
inline constexpr float kLaneWidth = 5.0f;
inline constexpr float kLaneLineWidth = 0.3f;
// Lane lines lie this far above the asphalt, under the edge lines (0.01) and
// anything else laid on the road a little higher.
inline constexpr float kLaneLineLift = 0.004f;

struct RoadStyle {
  Material asphalt = kit::paint({0.2f, 0.2f, 0.22f});
  Vec3 laneLine{0.92f, 0.92f, 0.86f};
  Material edgeLine = kit::paint({0.92f, 0.92f, 0.86f});
  Material shoulder = kit::paint({0.55f, 0.55f, 0.55f});
  Material ground = kit::patterned({0.6f, 0.5f, 0.35f}, Pattern::Noise, {0.7f, 0.6f, 0.42f}, {0.08f, 0.08f});
  float groundWidth = 110.0f;  // each side
  // Marker posts along both road sides: they stream past and give the speed away.
  Material post = kit::paint({0.92f, 0.92f, 0.9f});
  Material reflector = kit::glowing({1.0f, 0.55f, 0.1f}, {0.9f, 0.45f, 0.05f});
  float postSpacing = 24.0f;  // 0: none
  bool groundLeft = true, groundRight = true;
};

// A segment root spanning local z 0..128: asphalt, lane lines, edge lines,
// shoulders, ground on both sides, the "sideL" / "sideR" road sides and, as a
// direct child, the "trackreset" volume the player leaves at its far end.
GameObject& roadSegment(World& w, std::string name, const RoadStyle& style);

}  // namespace rf
