#pragma once

namespace rf {

class World;

// The service objects that live across scene loads, up before any scene.
void addPersistentServices(World& w);

}  // namespace rf
