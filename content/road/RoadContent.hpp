#pragma once

namespace rf {

class World;
class GameObject;

// The race scene's road and traffic: the road generator with the three
// environments (lights, skies, snow, start roads, segment templates) and the
// traffic spawner with its vehicles. Built after the race manager, whose
// `mainplayer` the spawner and the cars follow.
void addRoadAndTraffic(World& world, GameObject& player);

}  // namespace rf
