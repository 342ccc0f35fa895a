#pragma once

namespace rf {

class World;

// Stand-ins for the front end until it is built: the first scene, the splash
// and a menu that starts a race for a mode and environment.
void buildPlaceholderFirstScene(World& w);
void buildPlaceholderSplash(World& w);
void buildPlaceholderMenu(World& w);

}  // namespace rf
