#pragma once
#include "content/road/Kit.hpp"

namespace rf::carbody {

// The shape of a car body, in metres, with the car's origin on the road under
// its centre and +z its front. A low-poly shell: a bevelled lower body, bonnet
// and boot caps, a raked glasshouse with a roof and pillars, wheel arches,
// bumpers, a grille, mirrors, lamps and a soft shadow.
struct BodyPlan {
  float width = 1.9f, length = 4.4f;
  float sill = 0.25f;   // underside of the body above the road
  float belt = 0.6f;    // height of the lower body, sill to window line
  float bonnet = 1.1f;  // length of the raised bonnet cap (0: none)
  float boot = 0.7f;    // length of the boot cap (0: a hatch)
  float cabinHeight = 0.6f;
  float cabinLength = 2.1f;  // at the window line
  float cabinZ = -0.2f;      // centre of the glasshouse
  float rake = 0.22f;        // inset of the roof from the window line, fore and aft (fraction)
  float wheelRadius = 0.36f;
  float frontAxle = 1.35f, rearAxle = -1.35f;
  Vec3 paint{0.8f, 0.1f, 0.1f};
  Vec3 roof{0.8f, 0.1f, 0.1f};  // a two-tone scheme gives the roof its own colour
  bool lampsOnBody = true;      // steady head- and tail-lamps (the player's switched ones sit in front)
  float lampHeight = -1.0f;     // centre of the lamps above the road; below 0: on the lower body
};

float topOf(const BodyPlan& p);  // height of the window line

// Adds the shell to `body` (meshes on it, arches as children) and a night-time
// pool of headlight on the road ahead.
void buildShell(World& w, GameObject& body, const BodyPlan& p);

// The soft shadow under a car or a pickup, a child at road height. It bends
// with the road like its owner, so it stays under it through bends.
GameObject& blobShadow(World& w, GameObject& owner, Vec2 size, float height = 0.04f, float strength = 0.55f);

// A wheel's tyre, rim and a spoke bar across the rim, on an object whose y axis
// is the axle (the wheel object turns it; the bar shows the turn).
void buildWheel(GameObject& tyre, float radius, float width, bool spokes = true);

// Materials the car parts share.
Material glass();
Material blinker();   // amber, blinking while its object is active
Material tailLamp();  // the steady red of the rear lamps; brake lights brighten it
Material blobMaterial(float strength);

}  // namespace rf::carbody
