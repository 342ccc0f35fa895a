#include "content/menu/RoadPictures.hpp"

#include "content/environments/Environment.hpp"
#include "content/race/PlayerCars.hpp"
#include "engine/scene/PictureCamera.hpp"

namespace rf {

namespace {

// Each road lies this far along x from the last, well beyond the showroom's far clip.
constexpr float kRoadSpacing = 5000.0f;
constexpr int kSegments = 2;
constexpr float kSegmentLength = 128.0f;

EnvironmentContent environment(int env) {
  return env == 0 ? desertEnvironment() : env == 1 ? snowEnvironment() : cityEnvironment();
}

// The ambient light each road has in the race.
Vec3 ambientOf(int env) {
  return env == 0 ? Vec3(1.0f) : env == 1 ? Vec3(181.0f / 255.0f) : Vec3(246, 182, 141) / 255.0f;
}

}  // namespace

void addRoadPicture(World& w, GameObject& frame, int env) {
  const EnvironmentContent content = environment(env);
  const Vec3 origin{kRoadSpacing * static_cast<float>(env + 1), 0.0f, 0.0f};
  // Under the frame, so the road is walked by the renderer only while its picture shows.
  GameObject& road = w.create("PictureRoad" + std::to_string(env), &frame);
  road.transform().setPosition(origin);
  const std::vector<Template>& set = content.plainSets.front();
  for (int i = 0; i < kSegments; ++i) {
    GameObject& segment = set[static_cast<size_t>(i) % set.size()](w);
    Vec3 p = segment.transform().localPosition();
    p.z += i * kSegmentLength;
    segment.transform().setLocalPosition(p);
    segment.setParent(&road, false);
  }
  GameObject& car = buildShowroomCar(w, road, env == 0 ? 3 : env == 1 ? 4 : 1);
  car.transform().setLocalPosition({5.0f, 0.0f, 30.0f});

  GameObject& eye = w.create("RoadPictureCamera", &frame);
  eye.transform().setPosition(origin + Vec3(9.0f, 5.5f, 18.0f));
  eye.transform().setEuler({16.0f, -28.0f, 0.0f});
  auto& camera = eye.add<Camera>();
  camera.fieldOfView = 50.0f;
  camera.farClip = 220.0f;
  auto& picture = eye.add<PictureCamera>();
  picture.frame = ObjRef(frame);
  picture.subject = ObjRef(road);
  content.sky.applyTo(picture.look);
  picture.look.ambient = ambientOf(env);
  picture.look.bendEnabled = false;
}

}  // namespace rf
