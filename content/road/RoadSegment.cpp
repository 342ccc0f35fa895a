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

GameObject& roadSegment(World& w, std::string name, const RoadStyle& style) {
  GameObject& root = w.create(std::move(name));
  kit::mesh(root, Shape::Plane, {2 * kRoadHalfWidth, 1, kSegmentLength}, {kRoadCentreX, 0, kHalf},
            style.asphalt);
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
  kit::volume(w, root, "trackreset", "trackreset", {40.0f, 6.0f, 4.0f}, {kRoadCentreX, 2.0f, kResetZ});
  kit::volume(w, root, "sideL", "sideL", {1.6f, 3.0f, kSegmentLength}, {-8.3f, 1.0f, kHalf});
  kit::volume(w, root, "sideR", "sideR", {1.6f, 3.0f, kSegmentLength}, {13.3f, 1.0f, kHalf});
  return root;
}

}  // namespace rf
