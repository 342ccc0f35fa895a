#include "game/services/VideoNotice.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

namespace {

constexpr float kShownSeconds = 2.5f;

// Hides the notice in real time: the asking page often stands at time scale 0.
class NoVideoNotice : public Behaviour {
 public:
  RF_TYPE_NAME(NoVideoNotice)
  NoVideoNotice() {
    expose("hide", [this] { gameObject().setActive(false); });
  }
  void again() {
    gameObject().setActive(true);
    cancelInvoke("hide");
    invoke("hide", kShownSeconds, true);
  }
};

GameObject& build(World& w) {
  GameObject& root = w.create("NoVideoNotice");
  auto& canvas = root.add<Canvas>();
  canvas.sortOrder = 990;  // over the pages, under a video
  GameObject& pill = w.create("Pill", &root);
  auto& r = pill.add<RectTransform>();
  r.anchorMin = r.anchorMax = {0.5f, 0.0f};
  r.anchoredPosition = {0, 120};
  r.sizeDelta = {620, 70};
  auto& back = pill.add<Image>();
  back.color = {0.05f, 0.05f, 0.08f, 0.88f};
  back.cornerRadius = 35.0f;
  back.raycastTarget = false;  // a notice, not a page: the buttons under it still work
  GameObject& label = w.create("Text", &pill);
  auto& lr = label.add<RectTransform>();
  lr.anchorMin = {0, 0};
  lr.anchorMax = {1, 1};
  lr.sizeDelta = {0, 0};
  auto& t = label.add<Text>();
  t.text = kNoVideoText;
  t.fontSize = 30.0f;
  t.bold = true;
  root.add<NoVideoNotice>();
  return root;
}

}  // namespace

void showNoVideoNotice(World& world) {
  NoVideoNotice* notice = nullptr;
  for (const auto& o : world.objects())
    if (!o->isDestroyed() && o->name() == "NoVideoNotice")
      if ((notice = o->get<NoVideoNotice>())) break;
  if (!notice) notice = build(world).get<NoVideoNotice>();
  notice->again();
}

}  // namespace rf
