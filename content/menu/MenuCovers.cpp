// The covers of the menu: the first second's cover and the race's loading cover.
#include "content/menu/MenuKit.hpp"
#include "content/menu/MenuPages.hpp"

namespace rf {

void buildMenuCovers(World& w, GameObject& canvas, Mainmenu& mm) {
  GameObject& loading = menu::loadingCover(w, canvas, "LoadingPanel", "loading the road...");
  loading.setActive(false);
  mm.Loading_panel = &loading;
  GameObject& first = ui::stretched(w, canvas, "RemoveLoadingPanel");
  auto& back = first.add<Image>();
  back.color = menu::kCover;
  back.raycastTarget = true;
  ui::text(w, first, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 110}}, "ROADFLICK", 92.0f).bold =
      true;
  // Shown from the start: the first frame of the scene is drawn before the
  // start sequence runs, and must not flash the bare menu between two covers.
  mm.RemoveLoadingPanel = &first;
}

}  // namespace rf
