#pragma once
#include <functional>
#include <string_view>

namespace rf {

struct GameHooks;
class GameObject;
class World;

// The bar a watched replay is worked with: pause, the four speeds, the camera
// and back, and a status line ("ReplayStatus"). Each button sends its command word.
GameObject& buildReplayControls(World& w, std::function<void(std::string_view)> command);

// A "WATCH REPLAY" button for a race page: it plays the race being recorded.
void addWatchReplayButton(World& w, GameObject& card, float x, float y);

// The replay hooks of the game: the race scene is recorded, labelled by its mode, road and level.
void installReplayHooks(GameHooks& hooks);

}  // namespace rf
