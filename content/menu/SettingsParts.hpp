#pragma once
namespace rf {

class GameObject;
class World;

// The controls page, opened from the settings page; built hidden. Its back
// button shows `returnTo` again.
GameObject& buildControlsPage(World& w, GameObject& parent, GameObject& returnTo);

}  // namespace rf
