/*
 * Queues pointer, text and key events, turns them into widget presses, and tells which buttons can
 * be reached. The event methods only append to a queue, which processInput runs once per input
 * phase; wheel notches gather separately and pass into the axes that physicsStep consumes. Keys
 * and drivers skip the queue through the static press and release, which find the system as a
 * service of the button's world. Pointer holds and key holds are kept apart, and releaseLostHolds
 * clears both when a button stops being usable.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/DrawOrder.hpp"
#include "engine/ui/Handlers.hpp"
#include "engine/ui/UiSystemImpl.hpp"

namespace rf {

UiSystem::UiSystem(World& world) : world_(world), impl_(new Impl) {
  world_.addSubsystem(*this);
  world_.provide<UiSystem>(this);
}

UiSystem::~UiSystem() {
  world_.removeSubsystem(*this);
  // Another UiSystem may have taken over the service since; that one stays registered.
  if (world_.service<UiSystem>() == this) world_.provide<UiSystem>(nullptr);
  delete impl_;
}

// ---------------------------------------------------------------- queued events

void UiSystem::pointerDown(int id, Vec2 pixel) { impl_->push(Impl::Kind::Down, id, pixel); }
void UiSystem::pointerMove(int id, Vec2 pixel) { impl_->push(Impl::Kind::Move, id, pixel); }
void UiSystem::pointerUp(int id, Vec2 pixel) { impl_->push(Impl::Kind::Up, id, pixel); }
void UiSystem::textInput(const std::string& utf8) { impl_->push(Impl::Kind::Text, 0, {}, utf8); }
void UiSystem::backspace() { impl_->push(Impl::Kind::Backspace, 0, {}); }
void UiSystem::submit() { impl_->push(Impl::Kind::Submit, 0, {}); }

// Lost holds go first, so a queued Up for a button hidden since the last frame finds the pointer's
// button already empty.
void UiSystem::processInput(World&) {
  releaseLostHolds();
  runQueue();
  updateHover();
  // Added, not assigned: several input phases may pass before a physics step consumes the axes.
  axes_.notches += pendingNotches_;
  pendingNotches_ = 0.0f;
}

void UiSystem::physicsStep(World&) { axes_.consume(); }

void UiSystem::scroll(float notches) {
  // One NaN or infinity would spoil the whole sum, finite turns included.
  if (std::isfinite(notches)) pendingNotches_ += notches;
}

bool UiSystem::hasSelection() const {
  if (impl_->focused) return true;
  // The map also holds pointers that merely hover, hence the test of down.
  for (const auto& [id, p] : impl_->pointers)
    if (p.down && (p.button || p.slider || p.scrollbar)) return true;
  return false;
}

// ---------------------------------------------------------------- queries

Button* UiSystem::buttonAt(Vec2 pixel) const {
  // Only the topmost hit counts. If its button is unusable the answer is null, and nothing beneath
  // is tried.
  Button* b = raycast(inputOrder(world_, &impl_->trees), screen_, pixel).button;
  return b && usableWidget(*b) ? b : nullptr;
}

ScreenRect UiSystem::rectOf(const GameObject& o) const {
  if (o.get<Canvas>()) return {0, 0, screen_.x, screen_.y};
  if (const auto* rt = o.get<RectTransform>()) return rt->screenRect(screen_);
  return {};
}

// A shown page that covers the whole screen and catches pointers is modal:
// what is drawn beneath it takes no pointer, and it takes no key either.
bool UiSystem::coversScreen(const GameObject& o) const {
  const Image* img = o.get<Image>();
  if (!img || !img->raycastTarget) return false;
  const ScreenRect r = rectOf(o);
  // Half a pixel of slack absorbs rounding. On a 1280 wide screen a rect from 0.4 to 1279.6
  // covers; one from 0 to 1279 does not.
  return r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= screen_.x - 0.5f && r.y + r.h >= screen_.y - 0.5f;
}

std::vector<Button*> UiSystem::visibleButtons() const {
  const std::vector<UiElement> order = inputOrder(world_, &impl_->trees);
  // Stays 0 when no page covers the screen, so HUD buttons are then listed too.
  size_t first = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (coversScreen(*order[i].object)) first = i;
  std::vector<Button*> out;
  for (size_t i = first; i < order.size(); ++i)
    for (Button* b : order[i].object->getAll<Button>())
      if (b->interactable) out.push_back(b);
  return out;
}

std::vector<Button*> UiSystem::pageButtons() const {
  // Hides the member of the same name and accepts any Graphic that catches pointers, not just an
  // Image. With no graphics none_of is true, so the object is no page.
  auto coversScreen = [this](const GameObject& o) {
    const auto graphics = o.getAll<Graphic>();
    if (std::none_of(graphics.begin(), graphics.end(), [](const Graphic* g) { return g->raycastTarget; }))
      return false;
    const ScreenRect r = rectOf(o);
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= screen_.x - 0.5f && r.y + r.h >= screen_.y - 0.5f;
  };
  std::vector<Button*> out;
  bool onPage = false;
  for (const UiElement& e : inputOrder(world_, &impl_->trees)) {
    // Cleared before this object's own buttons are added, so a button on the page object itself is
    // kept.
    if (coversScreen(*e.object)) {
      out.clear();  // a page above hides what was gathered below it
      onPage = true;
    }
    for (Button* b : e.object->getAll<Button>())
      if (b->interactable) out.push_back(b);
  }
  if (!onPage) out.clear();
  return out;
}

InputField* UiSystem::focusedField() const { return impl_->focused.get(); }

void UiSystem::setButtonListener(ButtonListener listener) { impl_->buttonListener = std::move(listener); }

// ---------------------------------------------------------------- pressing

void UiSystem::addPress(Button& b) {
  ++b.pressCount_;
  fireAll(b.onPress);
}

void UiSystem::dropPress(Button& b, bool click) {
  // The handlers may destroy the button, so it is reached through a Ref after they run.
  const Ref<Button> ref(b);
  if (b.pressCount_ > 0) --b.pressCount_;
  fireAll(b.onRelease);
  // A release handler may hide or disable the button; then it does not click.
  if (click && ref && usableWidget(*ref)) fireAll(ref->onClick);
}

void UiSystem::reported(Button& b, ButtonAction action, const std::function<void()>& act) {
  UiSystem* ui = b.world().service<UiSystem>();
  if (!ui) return act();
  Impl& impl = *ui->impl_;
  // Told only at depth 0: if a click handler presses a second button, the depth is already 1 and
  // that press goes unreported.
  if (impl.handlerDepth == 0 && impl.buttonListener) impl.buttonListener(b, action);
  ++impl.handlerDepth;
  act();
  --impl.handlerDepth;
}

void UiSystem::press(Button& b) {
  if (!usableWidget(b) || belowModal(b.world(), b.gameObject())) return;
  // Recorded before the handlers run, so a handler that releases this button finds its hold.
  if (UiSystem* ui = b.world().service<UiSystem>()) ui->impl_->keyHolds.emplace_back(b);
  reported(b, ButtonAction::Press, [&b] { addPress(b); });
}

void UiSystem::release(Button& b, bool click) {
  if (UiSystem* ui = b.world().service<UiSystem>()) {
    auto& holds = ui->impl_->keyHolds;
    auto it = std::find_if(holds.begin(), holds.end(), [&](const Ref<Button>& h) { return h.get() == &b; });
    if (it == holds.end()) return;  // never pressed, or already let go when it was hidden
    // Erased before the handlers run, so a nested release cannot use the same hold twice. Two
    // presses need two releases.
    holds.erase(it);
  } else if (b.pressCount_ == 0) {
    return;
  }
  // Settles what the listener hears; dropPress checks again, since release handlers may still
  // disable the button.
  const bool clicks = click && usableWidget(b);
  reported(b, clicks ? ButtonAction::Click : ButtonAction::Release, [&b, clicks] { dropPress(b, clicks); });
}

void UiSystem::releaseLostHolds() {
  // Collect first: release handlers may show, hide or press other buttons.
  std::vector<Ref<Button>> lost;
  for (auto& [id, p] : impl_->pointers) {
    // A pointer without a button adds an empty Ref here, which the last loop skips along with
    // buttons destroyed by earlier handlers.
    if (Button* b = p.button.get(); !b || !usableWidget(*b)) lost.push_back(std::exchange(p.button, nullptr));
    if (Slider* s = p.slider.get(); !s || !usableWidget(*s)) p.slider = nullptr;
    if (Scrollbar* s = p.scrollbar.get(); !s || !usableWidget(*s)) p.scrollbar = nullptr;
  }
  auto& holds = impl_->keyHolds;
  for (auto it = holds.begin(); it != holds.end();) {
    if (Button* b = it->get(); b && usableWidget(*b)) {
      ++it;
      continue;
    }
    lost.push_back(*it);
    it = holds.erase(it);
  }
  for (const Ref<Button>& r : lost)
    if (Button* b = r.get()) dropPress(*b, false);
  if (InputField* f = impl_->focused.get(); f && !usableWidget(*f)) focus(nullptr);
}

}  // namespace rf
