#pragma once

namespace rf {

class World;

// The menu scene "MainMenu": the showroom, the menu manager and every page.
void buildMenuScene(World& w);

}  // namespace rf
