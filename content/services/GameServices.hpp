#pragma once

namespace rf {

class World;
struct GameHooks;

// The service objects that live across scene loads (the video controller, the
// analytics bootstrap) and the local services behind them, up before any scene.
void addPersistentServices(World& w, GameHooks& hooks);

}  // namespace rf
