#include "content/SaveNoticeOverlay.hpp"

#include "content/race/UiKit.hpp"
#include "game/state/SaveNotice.hpp"

namespace rf {

void addSaveNoticeOverlay(World& w) {
  GameObject& root = w.create("SaveNoticeCanvas");
  Canvas& canvas = root.add<Canvas>();
  canvas.sortOrder = 100;  // above every page
  // Under the race clock, clear of the HUD counters in the corners.
  const ui::Place place{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -92.0f}, {330.0f, 36.0f}};
  Image& band = ui::image(w, root, "SaveNotice", place, {0.55f, 0.1f, 0.08f, 0.9f});
  band.raycastTarget = false;  // never takes a press meant for the page below
  ui::fillText(w, band.gameObject(), "SaveNoticeText", "Progress cannot be saved", 22.0f);
  band.gameObject().setActive(false);
  root.add<SaveNotice>().notice = ObjRef(band.gameObject());
  w.surviveSceneLoads(root);
}

}  // namespace rf
