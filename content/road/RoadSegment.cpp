#include "content/road/RoadSegment.hpp"

namespace rf {

namespace {
constexpr float kHalf = kSegmentLength * 0.5f;
constexpr float kLeftEdgeX = kRoadCentreX - kRoadHalfWidth;
constexpr float kRightEdgeX = kRoadCentreX + kRoadHalfWidth;
// The player leaves this volume a little past the segment's end, so the passed
// segment disappears only once the chase camera no longer sees it.
constexpr float kResetZ = kSegmentLength + 4.0f;
}  // namespace

namespace {

// Posts on the shoulders; far ones are left out, they would be single pixels.
void markerPosts(GameObject& root, const RoadStyle& style) {
  if (!(style.postSpacing > 0.0f)) return;
  for (float z = style.postSpacing * 0.5f; z < kSegmentLength; z += style.postSpacing)
    for (float x : {kLeftEdgeX - 0.9f, kRightEdgeX + 0.9f}) {
      kit::mesh(root, Shape::Box, {0.16f, 1.1f, 0.16f}, {x, 0.85f, z}, style.post).detailDistance = 120.0f;
      kit::mesh(root, Shape::Box, {0.18f, 0.22f, 0.18f}, {x, 1.28f, z}, style.reflector).detailDistance =
          160.0f;
    }
}

// The lane lines as strips just above plain asphalt: the dash pattern then runs
// on the lines' own pixels only, not on every pixel of the road.
void laneLines(GameObject& root, const RoadStyle& style) {
  const Vec3 size{kLaneLineWidth, 1, kSegmentLength};
  kit::mesh(root, Shape::Plane, size, {kRoadCentreX, kLaneLineLift, kHalf}, kit::paint(style.laneLine));
  const Material dashes = kit::laneDashes(Vec3(style.asphalt.color), style.laneLine);
  for (float x : {kRoadCentreX - kLaneWidth, kRoadCentreX + kLaneWidth})
    kit::mesh(root, Shape::Plane, size, {x, kLaneLineLift, kHalf}, dashes);
}

}  // namespace

GameObject& roadSegment(World& w, std::string name, const RoadStyle& style) {
  GameObject& root = w.create(std::move(name));
  kit::mesh(root, Shape::Plane, {2 * kRoadHalfWidth, 1, kSegmentLength}, {kRoadCentreX, 0, kHalf},
            style.asphalt);
  laneLines(root, style);
  kit::mesh(root, Shape::Plane, {0.3f, 1, kSegmentLength}, {kLeftEdgeX + 0.5f, 0.01f, kHalf}, style.edgeLine);
  kit::mesh(root, Shape::Plane, {0.3f, 1, kSegmentLength}, {kRightEdgeX - 0.5f, 0.01f, kHalf},
            style.edgeLine);
  kit::mesh(root, Shape::Box, {1.2f, 0.3f, kSegmentLength}, {kLeftEdgeX - 0.6f, 0.15f, kHalf},
            style.shoulder);
  kit::mesh(root, Shape::Box, {1.2f, 0.3f, kSegmentLength}, {kRightEdgeX + 0.6f, 0.15f, kHalf},
            style.shoulder);
  const float g = style.groundWidth;
  if (style.groundLeft)
    kit::mesh(root, Shape::Plane, {g, 1, kSegmentLength}, {kLeftEdgeX - 1.2f - g * 0.5f, -0.02f, kHalf},
              style.ground);
  if (style.groundRight)
    kit::mesh(root, Shape::Plane, {g, 1, kSegmentLength}, {kRightEdgeX + 1.2f + g * 0.5f, -0.02f, kHalf},
              style.ground);
  markerPosts(root, style);
  kit::volume(w, root, "trackreset", "trackreset", {40.0f, 6.0f, 4.0f}, {kRoadCentreX, 2.0f, kResetZ});
  kit::volume(w, root, "sideL", "sideL", {1.6f, 3.0f, kSegmentLength}, {-8.3f, 1.0f, kHalf});
  kit::volume(w, root, "sideR", "sideR", {1.6f, 3.0f, kSegmentLength}, {13.3f, 1.0f, kHalf});
  return root;
}

}  // namespace rf
