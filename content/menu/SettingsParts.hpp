#pragma once
#include <functional>
#include <string>

namespace rf {

class GameObject;
class Mainmenu;
class World;

// The controls page, opened from the settings page; built hidden. Its back
// button shows `returnTo` again.
GameObject& buildControlsPage(World& w, GameObject& parent, GameObject& returnTo);
// A settings button: its command word to the menu. A menu without its command
// table yet gets the same volume steps here, and the page closes.
std::function<void()> settingsCommand(Mainmenu& menu, const std::string& word, GameObject& page);

}  // namespace rf
