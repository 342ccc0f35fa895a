/*
 * Assembles the whole race scene by creating its objects and wiring them together through the race
 * manager's fields. Tuning values are read first, then the canvas and clock, the manager, the
 * player with its cars, the cameras, the HUD, the audio, the road bend and finally the road and
 * traffic. The order matters because later steps read what earlier ones stored in the manager,
 * such as the player object and the list of cars. Nothing drives yet at the end: player movement
 * is left disabled and the cars inactive.
 */
#include "content/race/GpcScene.hpp"

#include "content/pickups/Pickups.hpp"
#include "content/race/PlayerCars.hpp"
#include "content/race/RaceAudio.hpp"
#include "content/race/RaceHud.hpp"
#include "content/race/RaceValues.hpp"
#include "content/road/RoadContent.hpp"
#include "engine/config/Config.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/RenderModel.hpp"
#include "game/cameras/fCamera.hpp"
#include "game/frontend/PromptBadges.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/CutSceneCamera.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/race/RoadBendEffect.hpp"
#include "game/records/RaceRecords.hpp"

namespace rf {

namespace {

constexpr Vec3 kSpawn{0.0f, 0.0f, 0.0f};  // distances and the finish count from here
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.roadflick.game";

GameObject& tiltReference(World& w, GameObject& parent, const char* name, Vec3 euler) {
  GameObject& o = w.create(name, &parent);
  o.transform().setLocalEuler(euler);
  return o;
}

// The Player object carries the rigid body and the movement, while the cars are children that
// supply looks and colliders. Changing car therefore leaves position and movement state where they
// are.
PlayerMove& buildPlayer(World& w, GameManagerGP& gm, const RaceValues& values) {
  GameObject& player = w.create("Player");
  player.transform().setPosition(kSpawn);
  player.add<RigidBody>();
  auto& move = player.add<PlayerMove>();
  move.maxSpeed = values.maxSpeed;
  move.changeLaneTime = values.changeLaneTime;
  move.maxBoostTime = values.maxBoostTime;
  move.setEnabled(false);  // the manager enables it when the drive begins
  // Tilt targets: nose toward the side steered to, body leaning into it.
  GameObject& refs = w.create("TiltReferences");
  move.reference1 = &tiltReference(w, refs, "TiltRight", {0.0f, 7.0f, -3.0f});
  move.reference2 = &tiltReference(w, refs, "TiltLeft", {0.0f, -7.0f, 3.0f});
  gm.mainplayer = &player;
  // Keeps the order of the car table, so an index into gm.players is also the car's index there.
  for (GameObject* car : buildPlayerCars(w, player)) gm.players.emplace_back(car);
  GameObject& spawn = w.create("SpawnPoint");
  spawn.transform().setPosition(kSpawn);
  gm.spawnLocation = &spawn;
  return move;
}

void buildCameras(World& w, GameManagerGP& gm, GameObject& player, const RaceValues& values) {
  GameObject& rig = w.create("RaceCamera");
  auto& chase = rig.add<fCamera>();
  chase.playerCar = &player;
  chase.TPSDistance = values.TPSDistance;
  chase.TPSHeight = values.TPSHeight;
  chase.TPSPitchAngle = values.TPSPitchAngle;
  // The pivot eases back to rest and the camera slides sideways inside it: two
  // objects, so neither motion undoes the other.
  GameObject& pivot = w.create("Pivot", &rig);
  GameObject& eye = w.create("Camera", &pivot);
  auto& cam = eye.add<Camera>();
  cam.fieldOfView = values.fieldOfView;
  chase.pivot = &pivot;
  chase.thisCam = cam;
  gm.cam_one = &rig;
  gm.qualitycheckcam.emplace_back(cam);

  GameObject& cut = w.create("StartingCutscene");
  auto& orbit = cut.add<CutSceneCamera>();
  orbit.target = &player;
  auto& cutCam = cut.add<Camera>();
  cutCam.depth = 10;  // above the race camera while the cut-scene plays
  cutCam.fieldOfView = 50.0f;
  gm.startingCutscene = &cut;
  gm.qualitycheckcam.emplace_back(cutCam);
}

// Stores the maker functions themselves, without calling them. No pickup or fly-in exists until
// one is called, and each call builds a new object.
void buildTemplates(GameManagerGP& gm) {
  gm.finishpoint = makeFinishPoint;
  gm.coin_prefab = makeCoin;
  gm.Nos_prefab = makeNitroBottle;
  gm.magnet_prefab = makeMagnet;
  gm.fuelgain = makeFuelCan;
  gm.coin_animation = makeCoinFlyIn;
  gm.health_animation = makeHealthFlyIn;
  gm.nearMiss_animation = makeNearMissFlyIn;
}

}  // namespace

void buildGpcScene(World& w) {
  const RaceValues values = readRaceValues(w.service<Config>());
  GameObject& hud = buildRaceCanvas(w);
  GameObject& clock = buildRaceClock(w, hud, values.LevelTime);
  GameObject& managerObject = w.create("GameManager");
  auto& gm = managerObject.add<GameManagerGP>();
  managerObject.add<RaceRecords>();
  gm.timerobject = &clock;
  gm.fuelvalues = values.fuelvalues;
  // Without a Config service the manager keeps whatever storePageUrl it started with; the constant
  // is the fallback for a missing key.
  if (const Config* config = w.service<Config>())
    gm.storePageUrl = config->getString("links.storePage", kStorePage);
  buildTemplates(gm);
  PlayerMove& move = buildPlayer(w, gm, values);
  // Needs buildPlayer to have run, since that is what sets gm.mainplayer.
  buildCameras(w, gm, *gm.mainplayer, values);
  buildRaceHud(w, hud, gm, move);
  std::vector<GameObject*> cars;
  for (auto& car : gm.players) cars.push_back(car.get());
  buildRaceAudio(w, gm, cars);

  GameObject& bend = w.create("CurveController");
  auto& effect = bend.add<RoadBendEffect>();
  // Takes the slider fields as they are at this moment, so they must be filled before this point.
  effect.horizontal = gm.horizxontalslider;
  effect.vertical = gm.verticalslider;
  gm.curve_controller = &bend;

  // ---- road and traffic: built by the road content, after the manager and the player
  addRoadAndTraffic(w, *gm.mainplayer);
  // The object returned by buildRaceCanvas sits inside another one, and the badges go on that
  // parent so that they are not tied to the HUD object alone.
  hud.parent()->add<PromptBadges>();
}

}  // namespace rf
