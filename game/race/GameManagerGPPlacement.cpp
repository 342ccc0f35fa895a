// Pickups placed ahead of the player on timers, and the random road bend.
#include "engine/core/GameObject.hpp"
#include "game/player/PlayerMove.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

constexpr float kPlaceAhead = 300.0f;  // world units ahead of the player

}  // namespace

void GameManagerGP::placePickup(const Template& pickup, float height) {
  if (!pickup || !mainplayer) return;
  // Any x across the road, not snapped to the lanes.
  const int x = world().random().rangeInt(-6, 10);
  const float z = mainplayer->transform().position().z;
  world().instantiate(pickup, Vec3(static_cast<float>(x), height, z + kPlaceAhead), identityRotation());
}

void GameManagerGP::startPlacingFuel() { placePickup(fuelgain, 0.0f); }
void GameManagerGP::startPlacingcoins() { placePickup(coin_prefab, 1.5f); }
void GameManagerGP::startPlacingmagnets() { placePickup(magnet_prefab, 0.0f); }
void GameManagerGP::startPlacingNos() { placePickup(Nos_prefab, 2.67f); }

void GameManagerGP::changingcurves() {
  const PlayerMove* move = playerMove();
  if (!move || move->currentSpeed <= 50.0f) return;
  static constexpr float kHorizontal[] = {-4.0f, 0.0f, 4.0f};
  static constexpr float kVertical[] = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f};
  // One draw over the 15 pairs, each equally likely.
  const int pair = world().random().rangeInt(0, 14);
  horvalue = kHorizontal[pair / 5];
  vervalue = kVertical[pair % 5];
}

}  // namespace rf
