#include "game/services/RewardTable.hpp"

#include <functional>

#include "game/frontend/Mainmenu.hpp"
#include "game/race/GameManagerGP.hpp"

namespace rf {

namespace {

struct Row {
  bool& flag;
  std::function<bool()> serve;  // false when the manager's scene is not loaded
};

// A row for a handler of a scene manager; it runs only on the manager that is
// running now, never on one whose scene is gone.
template <class Manager>
Row served(bool& flag, void (Manager::*handler)()) {
  return {flag, [handler] {
            Manager* manager = Manager::instance.get();
            if (!manager) return false;
            (manager->*handler)();
            return true;
          }};
}

}  // namespace

void serveRewardRequests() {
  // The menu's requests come first, then the race's, in this order.
  const Row rows[] = {
      served(Mainmenu::iswvforcoins, &Mainmenu::Givemorecoins),
      served(Mainmenu::iswvforcar2, &Mainmenu::givecar2),
      served(Mainmenu::iswvforlvlskip, &Mainmenu::giveNextLevel),
      served(GameManagerGP::iswvfordoublereward, &GameManagerGP::doublereward),
      served(GameManagerGP::iswvforskiplvlreward, &GameManagerGP::GiveskipLevelReward),
      served(GameManagerGP::iswvforfinishedtime, &GameManagerGP::givetimereward),
      served(GameManagerGP::iswvforfinishedfuel, &GameManagerGP::givefuelreward),
      served(GameManagerGP::iswvforfinishedlife, &GameManagerGP::givelifereward),
  };
  for (const Row& row : rows) {
    if (!row.flag) continue;
    // Cleared before the handler, which may ask for the next video itself.
    row.flag = false;
    if (!row.serve()) row.flag = true;
  }
}

}  // namespace rf
