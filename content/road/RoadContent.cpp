/*
 * Fills the race scene with the road generator and the traffic spawner. The contents of all three
 * environments are handed over at once: templates, start roads, skies and lights. Only the desert
 * sun begins active, while the start roads, the snow and the other suns wait switched off.
 * Positions are counted from where the player stands when this is called.
 */
#include "content/road/RoadContent.hpp"

#include <string>

#include "content/environments/Environment.hpp"
#include "content/road/RoadSegment.hpp"
#include "content/traffic/Vehicles.hpp"
#include "engine/config/Config.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/road/Track_Genrator.hpp"
#include "game/road/TrafficGenrator.hpp"

namespace rf {

namespace {

// A missing Config service and a missing key both lead to the fallback, so the scene can be built
// without any configuration.
float configFloat(World& w, const char* key, float fallback) {
  const Config* c = w.service<Config>();
  return c ? c->getFloat(key, fallback) : fallback;
}
int configInt(World& w, const char* key, int fallback) {
  const Config* c = w.service<Config>();
  return c ? c->getInt(key, fallback) : fallback;
}

ObjRef sun(World& w, const char* name, const EnvironmentContent& env, bool active) {
  GameObject& o = w.create(name);
  o.transform().setLocalEuler(env.sunEuler);
  Light& l = o.add<Light>();
  l.color = env.sunColour;
  l.intensity = env.sunIntensity;
  o.setActive(active);
  return ObjRef(o);
}

// The start road: seven inactive segments from the first plain set, the first
// one reaching behind the spawn point so the chase camera stands on road.
std::vector<ObjRef> startRoad(World& w, const EnvironmentContent& env, float firstRootZ) {
  std::vector<ObjRef> out;
  const std::vector<Template>& set = env.plainSets.front();
  for (int i = 0; i < kLiveSegments; ++i) {
    // The templates repeat in order when there are fewer than seven: two of them give 0, 1, 0, 1,
    // 0, 1, 0. The set must not be empty, as the remainder would then divide by zero.
    GameObject& s = set[i % set.size()](w);
    Vec3 p = s.transform().localPosition();
    // Added to the template's own z, so an offset it built in is kept. With the player at z 0 and
    // the default offset, the roots stand at -128, 0 and so on up to 640, and the road ends at
    // 768.
    p.z += firstRootZ + i * kSegmentLength;
    s.transform().setLocalPosition(p);
    s.setActive(false);
    out.emplace_back(s);
  }
  return out;
}

GameObject& snowParticles(World& w) {
  GameObject& o = w.create("SnowParticles");
  ParticleEmitter& e = o.add<ParticleEmitter>();
  e.kind = ParticleEmitter::Kind::Snow;
  e.color = {1.0f, 1.0f, 1.0f, 0.9f};
  e.area = {70.0f, 30.0f, 90.0f};
  e.rate = 300.0f;
  e.lifetime = 4.0f;
  e.speed = 4.0f;
  e.particleSize = 0.16f;
  o.setActive(false);
  return o;
}

// The sets are indexed directly, so desert must supply at least four plain sets, snow two and city
// one. The three start roads are laid over the same stretch, which is why they are created
// inactive: two active at once would overlap.
void roadGenerator(World& w, float firstRootZ) {
  const EnvironmentContent desert = desertEnvironment();
  const EnvironmentContent snow = snowEnvironment();
  const EnvironmentContent city = cityEnvironment();
  GameObject& o = w.create("Track_Genrator");
  auto& g = o.add<Track_Genrator>();
  g.cityPatches = city.plainSets.front();
  g.startcityenv = startRoad(w, city, firstRootZ);
  g.snowPatches1 = snow.plainSets[0];
  g.snowPatches2 = snow.plainSets[1];
  g.snowPatches3 = snow.features;
  g.startsnowenv = startRoad(w, snow, firstRootZ);
  g.desertPatches1 = desert.plainSets[0];
  g.desertPatches2 = desert.plainSets[1];
  g.desertPatches3 = desert.plainSets[2];
  g.desertPatches4 = desert.plainSets[3];
  g.desertPatches5 = desert.features;
  g.startdesertenv = startRoad(w, desert, firstRootZ);
  g.snowParicales = ObjRef(snowParticles(w));
  g.SkyboxDesert = desert.sky;
  g.SkyboxSnow = snow.sky;
  g.SkyboxCity = city.sky;
  g.DesertDirectionalLight = sun(w, "DesertDirectionalLight", desert, true);
  g.SnowDirectionalLight = sun(w, "SnowDirectionalLight", snow, false);
  g.CityDirectionalLight = sun(w, "CityDirectionalLight", city, false);
}

void trafficSpawner(World& w) {
  GameObject& o = w.create("TrafficGenrator");
  auto& t = o.add<TrafficGenrator>();
  t.traffic_Vehicles = trafficVehicles();
  // The centres of the four lanes, 2.5 and 7.5 either side of the road's centre at x = 2.5. They
  // are not computed from the road constants, so a change to the lane width or centre has to be
  // repeated here.
  t.traffic_Lane = {-5.0f, 0.0f, 5.0f, 10.0f};
  t.trafficRateValue = configFloat(w, "traffic.trafficRateValue", 40.0f);
  t.maxActiveCars = configInt(w, "traffic.maxActiveCars", 12);
}

}  // namespace

// The player must already be at its spawn point, because its z is read once here and the start
// road is not moved afterwards by this code.
void addRoadAndTraffic(World& world, GameObject& player) {
  // The start road begins one segment behind the spawn point.
  const float spawnZ = player.transform().position().z;
  roadGenerator(world, spawnZ + configFloat(world, "road.startRoadOffset", -kSegmentLength));
  trafficSpawner(world);
}

}  // namespace rf
