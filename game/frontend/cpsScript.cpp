/*
 * Rotates promotion buttons at random and opens a store page when one is pressed. Enabling the
 * panel reseeds its own generator, shows button temp1 and starts the swapping sequence. temp1 is
 * shared by both and holds the index on show between swaps.
 */
#include "game/frontend/cpsScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"

namespace rf {

namespace {
constexpr int kPromotedGames = 6;
}

cpsScript::cpsScript() {
  for (int n = 1; n <= kPromotedGames; ++n)
    expose("PromoGame" + std::to_string(n), [this, n] { PromoGame(n); });
}

void cpsScript::showOnly(int index) {
  for (const ObjRef& b : PromotionlButtons)
    if (GameObject* o = b.get()) o->setActive(false);
  // An index outside the list leaves every button hidden.
  if (index >= 0 && index < static_cast<int>(PromotionlButtons.size()))
    if (GameObject* o = PromotionlButtons[index].get()) o->setActive(true);
}

void cpsScript::onEnabled() {
  // Its own draws, so the panel never shifts the race's random sequence.
  picker_.reseed(world().time().frameCount + 1);
  showOnly(temp1);
  startSequence(RandomValueGenatorButtons());
}

Sequence cpsScript::RandomValueGenatorButtons() {
  // One loop rather than a fresh sequence per swap: the same steps, no growth.
  while (!PromotionlButtons.empty()) {
    // A zero or negative period falls back to 2 s, so the loop always has a real wait between
    // swaps.
    co_await waitReal(_time > 0.0f ? _time : 2.0f);
    if (temp1 >= 0 && temp1 < static_cast<int>(PromotionlButtons.size()))
      if (GameObject* o = PromotionlButtons[temp1].get()) o->setActive(false);
    // The draw may pick the same button again; since hiding comes first, it then simply stays on
    // show.
    temp1 = picker_.rangeInt(0, static_cast<int>(PromotionlButtons.size()) - 1);
    if (GameObject* o = PromotionlButtons[temp1].get()) o->setActive(true);
  }
}

void cpsScript::PromoGame(int n) {
  // Games count from 1 and pages from 0: PromoGame3 opens storePages[2]. A missing or empty page
  // opens nothing.
  if (n < 1 || n > static_cast<int>(storePages.size()) || storePages[n - 1].empty()) return;
  if (Platform* p = world().service<Platform>()) p->openUrl(storePages[n - 1]);
}

void cpsScript::reflect(FieldVisitor& v) {
  reflectRefs(v, "PromotionlButtons", PromotionlButtons);
  v.field("temp1", temp1);
  v.field("_time", _time);
}

}  // namespace rf
