/*
 * Adds the race's sections to a state dump, and does so only in the race scene. The player's pose
 * comes from the manager, the traffic from a walk over the world's objects, and the counts from
 * tags, the scheduler and the object total. It only reads the world.
 */
#include "content/race/RaceDump.hpp"

#include "engine/automation/StateDump.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/autopilot/AutopilotHost.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/road/Car_Traffic_Script.hpp"

namespace rf {

namespace {

// Tests the flags in order, so the lowest lane wins if several are set; 0 means no lane flag is
// set.
int laneOf(const Car_Traffic_Script& car) {
  if (car.lane1) return 1;
  if (car.lane2) return 2;
  if (car.lane3) return 3;
  if (car.lane4) return 4;
  return 0;
}

DumpJson player() {
  const GameManagerGP* gm = GameManagerGP::instance.get();
  // Before the manager or its player exists, the section is written as null.
  if (!gm || !gm->mainplayer) return nullptr;
  const Transform& t = gm->mainplayer->transform();
  return {{"position", dumpVec3(t.position())}, {"euler", dumpVec3(t.euler())}};
}

DumpJson traffic(const World& world) {
  DumpJson cars = DumpJson::array();
  for (const auto& o : world.objects()) {
    const Car_Traffic_Script* car = o->get<Car_Traffic_Script>();
    // Cars that are switched off or already destroyed are left out, so the list holds just those
    // active in the scene.
    if (!car || o->isDestroyed() || !o->activeInScene()) continue;
    cars.push_back({{"position", dumpVec3(o->transform().position())},
                    {"speed", dumpNumber(car->speed)},
                    {"moveup", car->moveup},
                    {"lane", laneOf(*car)}});
  }
  return cars;
}

}  // namespace

void addRaceDumpSections(const World& world, DumpJson& dump) {
  if (world.sceneName() != "GPC") return;
  dump["player"] = player();
  dump["traffic"] = traffic(world);
  DumpJson counts;
  // Every live segment carries exactly one "trackreset" volume.
  counts["roadSegments"] = world.findAllWithTag("trackreset").size();
  for (const char* tag : {"Coin", "Fuel", "Magnet", "nos"}) counts[tag] = world.findAllWithTag(tag).size();
  // What a long run must keep bounded.
  // The built-in driver is not part of the race: a replay of the same race has no driver.
  const size_t drivers = world.findObjectOfType<AutopilotHost>() ? 1 : 0;
  // With the driver present, 501 live objects are reported as 500.
  counts["liveObjects"] = world.liveObjectCount() - drivers;
  counts["timedCalls"] = world.scheduler().callCount();
  counts["sequences"] = world.scheduler().sequenceCount();
  dump["counts"] = counts;
}

}  // namespace rf
