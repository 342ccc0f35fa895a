#pragma once

namespace rf {

class World;

// Build index 0: the studio card, loading the splash after 3 s.
void buildFirstScene(World& w);
// Build index 1: the splash with the privacy notice and the loading page.
void buildSplashScene(World& w);

}  // namespace rf
