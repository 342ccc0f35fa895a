#pragma once
#include <functional>
#include <string>

#include "game/race/GameManagerGP.hpp"

namespace rf::pages {

// What a race page's button does: send a command word to the manager, or call
// one of its named handlers. Both do nothing once the manager is gone.
inline std::function<void()> command(GameManagerGP& gm, std::string word) {
  Ref<GameManagerGP> target(gm);
  return [target, word] {
    if (target) target->Gameplay_Buttons(word);
  };
}
inline std::function<void()> handler(GameManagerGP& gm, std::string name) {
  Ref<GameManagerGP> target(gm);
  return [target, name] {
    if (target) target->callHandler(name);
  };
}

}  // namespace rf::pages
