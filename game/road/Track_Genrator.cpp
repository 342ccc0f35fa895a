#include "game/road/Track_Genrator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

Ref<Track_Genrator> Track_Genrator::_instance;

namespace {
// The live road is seven 128-unit segments: a new root lands this far beyond the passed one.
constexpr float kRoadLength = 896.0f;
constexpr int kPlainRun = 4;

const bool kRegistered = [] {
  StaticState::addReset([] { Track_Genrator::_instance = nullptr; });
  return true;
}();

Vec3 colour255(float r, float g, float b) { return Vec3(r, g, b) / 255.0f; }
}  // namespace

Track_Genrator::Track_Genrator() {
  expose("ResetTrack", [this] { ResetTrack(); });
}

void Track_Genrator::onStarted() {
  (void)kRegistered;
  _instance = Ref<Track_Genrator>(this);
  isCity = isSnow = isDessert = false;
  emptyGenerated = 0;
  oncegenratedNum = 0;
  setUpEnvironment(readPref(world(), keys::Env));
}

void Track_Genrator::switchLights(bool desert, bool snow, bool city) {
  if (GameObject* o = DesertDirectionalLight.get()) o->setActive(desert);
  if (GameObject* o = SnowDirectionalLight.get()) o->setActive(snow);
  if (GameObject* o = CityDirectionalLight.get()) o->setActive(city);
}

void Track_Genrator::setUpEnvironment(int env) {
  RenderSettings* look = world().service<RenderSettings>();
  const SkyMaterial* sky = nullptr;
  Vec3 ambient(1.0f);
  if (env == 0) {
    isDessert = true;
    switchLights(true, false, false);
    sky = &SkyboxDesert;
    ambient = colour255(255, 255, 255);
  } else if (env == 1) {
    isSnow = true;
    switchLights(false, true, false);
    sky = &SkyboxSnow;
    if (GameObject* o = snowParicales.get()) o->setActive(true);
    ambient = colour255(181, 181, 181);
  } else if (env == 2) {
    isCity = true;
    switchLights(false, false, true);
    sky = &SkyboxCity;
    ambient = colour255(246, 182, 141);
  } else {
    return;  // an unknown environment leaves the scene as it was built
  }
  if (look) {
    sky->applyTo(*look);
    look->ambient = ambient;
  }
  distance = kRoadLength;
  const std::vector<ObjRef>& start = isCity ? startcityenv : isSnow ? startsnowenv : startdesertenv;
  for (const ObjRef& part : start)
    if (GameObject* o = part.get()) o->setActive(true);
}

int Track_Genrator::drawIndex(size_t count) {
  return world().random().rangeInt(0, static_cast<int>(count) - 1);
}

void Track_Genrator::ResetTrack() {
  lastPlaced_.reset(nullptr);
  if (!GameManagerGP::gamestarted) return;
  if (isCity) {
    if (!cityPatches.empty()) place(cityPatches[drawIndex(cityPatches.size())]);
  } else if (isSnow) {
    placePlainOrFeature({&snowPatches1, &snowPatches2}, snowPatches3);
  } else if (isDessert) {
    placePlainOrFeature({&desertPatches1, &desertPatches2, &desertPatches3, &desertPatches4}, desertPatches5);
  }
}

// Runs of four plain segments from one drawn set, then a feature segment that
// never repeats the previous feature.
void Track_Genrator::placePlainOrFeature(const std::vector<const std::vector<Template>*>& plainSets,
                                         const std::vector<Template>& featureSet) {
  // A set index drawn for another environment (a script may switch the
  // environment mid-run) or written from outside is drawn again, never used.
  const bool indexFits =
      RandomFromTwoEmpty >= 0 && static_cast<size_t>(RandomFromTwoEmpty) < plainSets.size();
  if (emptyGenerated <= 0 || !indexFits)
    RandomFromTwoEmpty = world().random().rangeInt(0, static_cast<int>(plainSets.size()) - 1);
  if (emptyGenerated < kPlainRun) {
    const std::vector<Template>& set = *plainSets[RandomFromTwoEmpty];
    if (!set.empty()) place(set[drawIndex(set.size())]);
    ++emptyGenerated;
    return;
  }
  emptyGenerated = 0;
  // A single feature template could never differ from the last one: the scene
  // guarantees two, and one alone is placed rather than drawing forever.
  if (featureSet.size() < 2) {
    if (!featureSet.empty()) place(featureSet[0]);
    return;
  }
  int index = drawIndex(featureSet.size());
  while (index == oncegenratedNum) index = drawIndex(featureSet.size());
  oncegenratedNum = index;
  place(featureSet[index]);
}

void Track_Genrator::place(const Template& segment) {
  const float passedZ = PlayerMove::_instance ? PlayerMove::_instance->getzValue : 0.0f;
  GameObject* root = nullptr;
  world().build([&] {
    root = &world().instantiate(segment);
    Vec3 p = root->transform().localPosition();
    p.z += distance + passedZ;
    root->transform().setLocalPosition(p);
  });
  lastPlaced_.reset(root);
}

void Track_Genrator::reflect(FieldVisitor& v) {
  v.field("isCity", isCity);
  v.field("isSnow", isSnow);
  v.field("isDessert", isDessert);
  reflectRefs(v, "startcityenv", startcityenv);
  reflectRefs(v, "startsnowenv", startsnowenv);
  reflectRefs(v, "startdesertenv", startdesertenv);
  reflectRef(v, "snowParicales", snowParicales);
  reflectRef(v, "CityDirectionalLight", CityDirectionalLight);
  reflectRef(v, "DesertDirectionalLight", DesertDirectionalLight);
  reflectRef(v, "SnowDirectionalLight", SnowDirectionalLight);
  v.field("distance", distance);
  v.field("emptyGenerated", emptyGenerated);
  v.field("RandomFromTwoEmpty", RandomFromTwoEmpty);
  v.field("oncegenratedNum", oncegenratedNum);
}

}  // namespace rf
