#pragma once
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y).
// A positive pitch tips +z downwards; a positive yaw turns +z towards +x.
Quat quatFromEuler(Vec3 degrees);
// Read back with every component in [0, 360).
Vec3 eulerFromQuat(const Quat& q);

// Interpolation with the factor clamped to 0..1.
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);
// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Signed difference b - a wrapped into (-180, 180].
float deltaAngle(float a, float b);

}  // namespace rf
