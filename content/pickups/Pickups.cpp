#include "content/pickups/Pickups.hpp"

#include "content/pickups/PickupParts.hpp"
#include "content/race/HudPalette.hpp"
#include "content/traffic/CarBody.hpp"
#include "game/player/magnetAttraction.hpp"

namespace rf {

using namespace pickups;

namespace {

constexpr Vec3 kFaceForward{90.0f, 0.0f, 0.0f};  // a cylinder's axis turned along the road

// The pickup's own colour, or the colour-blind-safe one when the player chose
// that look (the shapes differ either way).
Vec3 tint(World& w, Vec3 standard, Vec4 HudPalette::*safe) {
  const HudPalette palette = hudPalette(w);
  return palette.colourSafe ? Vec3(palette.*safe) : standard;
}

}  // namespace

// Placed 1.5 above the road; the trigger reaches down to the cars' roofs.
GameObject& makeCoin(World& w) {
  GameObject& root = pickupRoot(w, "Coin", "Coin", {2.0f, 2.4f, 2.0f}, 1.2f);
  root.add<magnetAttraction>();
  GameObject& coin = turntable(w, root, "CoinModel", Vec3(0.0f));
  const Vec3 coinColour = tint(w, {1.0f, 0.78f, 0.12f}, &HudPalette::coin);
  const Material gold = paint(coinColour, coinColour * Vec3(0.35f, 0.32f, 0.0f));
  piece(w, coin, "Disc", Shape::Cylinder, {1.3f, 0.16f, 1.3f}, Vec3(0.0f), gold, kFaceForward);
  piece(w, coin, "Face", Shape::Cylinder, {0.9f, 0.22f, 0.9f}, Vec3(0.0f),
        paint(coinColour * Vec3(0.9f, 0.8f, 0.4f)), kFaceForward);
  piece(w, coin, "Mark", Shape::Box, {0.18f, 0.5f, 0.26f}, Vec3(0.0f), paint({1.0f, 0.85f, 0.3f}));
  carbody::blobShadow(w, root, {1.8f, 1.8f}, -1.46f, 0.45f);  // child 1: hidden with the coin
  burst(w, root, "Collect", ParticleEmitter::Kind::Sparks, {1.0f, 0.85f, 0.2f, 1.0f}, Vec3(0.0f), Vec3(1.0f));
  return root;
}

// Placed 2.67 above the road, floating in a blue halo.
GameObject& makeNitroBottle(World& w) {
  GameObject& root = pickupRoot(w, "NitroBottle", "nos", {2.0f, 3.2f, 2.0f}, 2.3f);
  GameObject& bottle = turntable(w, root, "BottleModel", {0.0f, -0.3f, 0.0f});
  const Vec3 bottleColour = tint(w, {0.1f, 0.35f, 0.95f}, &HudPalette::nitro);
  const Material blue = paint(bottleColour, bottleColour * 0.3f);
  piece(w, bottle, "Tank", Shape::Cylinder, {0.7f, 1.4f, 0.7f}, Vec3(0.0f), blue);
  piece(w, bottle, "Shoulder", Shape::Sphere, {0.7f, 0.5f, 0.7f}, {0.0f, 0.7f, 0.0f}, blue);
  piece(w, bottle, "Label", Shape::Cylinder, {0.74f, 0.4f, 0.74f}, {0.0f, 0.05f, 0.0f},
        paint({0.95f, 0.95f, 1.0f}));
  piece(w, bottle, "Neck", Shape::Cylinder, {0.26f, 0.35f, 0.26f}, {0.0f, 1.05f, 0.0f},
        paint({0.8f, 0.82f, 0.86f}));
  piece(w, bottle, "Valve", Shape::Box, {0.4f, 0.14f, 0.2f}, {0.0f, 1.26f, 0.0f}, paint({0.85f, 0.1f, 0.1f}));
  piece(w, root, "Halo", Shape::Sphere, {1.8f, 2.2f, 1.8f}, {0.0f, 0.2f, 0.0f},
        paint({0.3f, 0.6f, 1.0f}, {0.1f, 0.3f, 0.8f}, 0.22f));
  carbody::blobShadow(w, bottle, {1.6f, 1.6f}, -2.32f, 0.45f);  // goes with the bottle when it is taken
  burst(w, root, "Collect", ParticleEmitter::Kind::Sparks, {0.4f, 0.7f, 1.0f, 1.0f}, Vec3(0.0f), Vec3(1.0f));
  return root;
}

// Placed on the road: a red horseshoe with silver poles, tips up.
GameObject& makeMagnet(World& w) {
  GameObject& root = pickupRoot(w, "Magnet", "Magnet", {2.0f, 2.2f, 2.0f}, 0.0f);
  GameObject& magnet = turntable(w, root, "MagnetModel", {0.0f, 1.1f, 0.0f});
  const Vec3 magnetColour = tint(w, {0.9f, 0.1f, 0.1f}, &HudPalette::magnet);
  const Material red = paint(magnetColour, magnetColour * 0.17f);
  const Material pole = paint({0.85f, 0.86f, 0.9f});
  piece(w, magnet, "Bend", Shape::Cylinder, {1.3f, 0.36f, 1.3f}, {0.0f, -0.2f, 0.0f}, red, kFaceForward);
  piece(w, magnet, "Gap", Shape::Cylinder, {0.58f, 0.4f, 0.58f}, {0.0f, -0.2f, 0.0f},
        paint({0.2f, 0.2f, 0.22f}), kFaceForward);
  for (float side : {-1.0f, 1.0f}) {
    piece(w, magnet, side < 0 ? "ArmL" : "ArmR", Shape::Box, {0.36f, 0.75f, 0.36f},
          {side * 0.47f, 0.18f, 0.0f}, red);
    piece(w, magnet, side < 0 ? "PoleL" : "PoleR", Shape::Box, {0.38f, 0.28f, 0.38f},
          {side * 0.47f, 0.69f, 0.0f}, pole);
  }
  burst(w, root, "Collect", ParticleEmitter::Kind::Sparks, {1.0f, 0.35f, 0.35f, 1.0f}, {0.0f, 1.1f, 0.0f},
        Vec3(1.0f));
  carbody::blobShadow(w, magnet, {1.6f, 1.6f}, -1.06f, 0.5f);  // round: it turns with the magnet
  return root;
}

// Placed on the road: a red jerry can with a black handle and a yellow spout.
GameObject& makeFuelCan(World& w) {
  GameObject& root = pickupRoot(w, "FuelCan", "Fuel", {2.0f, 2.0f, 2.0f}, 0.0f);
  GameObject& can = turntable(w, root, "CanModel", {0.0f, 0.2f, 0.0f});
  const Vec3 canColour = tint(w, {0.85f, 0.08f, 0.06f}, &HudPalette::fuel);
  const Material red = paint(canColour, canColour * 0.14f);
  const Material dark = paint({0.12f, 0.12f, 0.12f});
  piece(w, can, "Body", Shape::Box, {1.0f, 1.25f, 0.5f}, {0.0f, 0.62f, 0.0f}, red);
  for (float tilt : {-35.0f, 35.0f})
    piece(w, can, tilt < 0 ? "CrossA" : "CrossB", Shape::Box, {0.08f, 1.2f, 0.04f}, {0.0f, 0.62f, 0.26f},
          paint(canColour * 0.7f), {0.0f, 0.0f, tilt});
  piece(w, can, "Handle", Shape::Box, {0.5f, 0.1f, 0.14f}, {-0.18f, 1.42f, 0.0f}, dark);
  piece(w, can, "HandlePost", Shape::Box, {0.08f, 0.18f, 0.12f}, {-0.4f, 1.33f, 0.0f}, dark);
  piece(w, can, "Spout", Shape::Cylinder, {0.16f, 0.42f, 0.16f}, {0.34f, 1.42f, 0.0f},
        paint({1.0f, 0.85f, 0.1f}), {0.0f, 0.0f, -35.0f});
  burst(w, root, "Collect", ParticleEmitter::Kind::Sparks, {1.0f, 0.55f, 0.15f, 1.0f}, {0.0f, 0.8f, 0.0f},
        Vec3(1.0f));
  carbody::blobShadow(w, can, {1.5f, 1.5f}, -0.16f, 0.5f);  // round: it turns with the can
  return root;
}

}  // namespace rf
