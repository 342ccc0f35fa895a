#pragma once
#include "engine/core/World.hpp"

namespace rf {

// Road pickups. The root carries the tag and the trigger; its children are what
// the car's trigger handler swaps on collection. Child 0 spins in place.
GameObject& makeCoin(World& w);         // "Coin": 0 gold coin, 1 ground glow, 2 spark burst (inactive)
GameObject& makeNitroBottle(World& w);  // "nos": 0 blue bottle, 1 blue halo, 2 spark burst (inactive)
GameObject& makeMagnet(World& w);       // "Magnet": 0 horseshoe magnet, 1 spark burst (inactive)
GameObject& makeFuelCan(World& w);      // "Fuel": 0 red fuel can, 1 spark burst (inactive)

// The finish: a trigger tagged "FinishPoint" across the road; child 0 the gantry
// with its checkered banner, child 1 the finish effect (inactive), child 2 the
// "beforeFinish" trigger a little before it.
GameObject& makeFinishPoint(World& w);
inline constexpr float kBeforeFinishDistance = 60.0f;  // world units ahead of the gantry

// HUD fly-ins: small images that drift, fade and remove themselves.
GameObject& makeCoinFlyIn(World& w);
GameObject& makeHealthFlyIn(World& w);
GameObject& makeNearMissFlyIn(World& w);
inline constexpr float kFlyInLife = 1.0f;  // seconds of game time

// A skid mark: a dark, faintly transparent strip that fades and goes after 2 s.
// Built standing in its own frame so that the 90 degree tilt it is laid with
// puts it flat on the road.
GameObject& makeSkidMark(World& w);

}  // namespace rf
