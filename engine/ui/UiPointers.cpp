/*
 * Applies queued pointer and text events to widgets and keeps the hover flags. runQueue hands each
 * event to a press, drag or release step; a press stores the widget it took under the pointer's
 * id, and later moves and the release act on that stored widget. Keyboard focus is shared by all
 * pointers. Handlers may change the scene at many of these steps, so widgets are kept as Refs and
 * checked again before use.
 */
#include <algorithm>

#include "engine/ui/DrawOrder.hpp"
#include "engine/ui/Handlers.hpp"
#include "engine/ui/UiSystemImpl.hpp"
#include "engine/ui/Utf8.hpp"

namespace rf {

namespace {

// Where a pixel lies along a widget's rect, 0..1 (unclamped); false when it has no area.
bool fractionAlong(const Component& widget, Vec2 screen, Vec2 pixel, bool vertical, float& t) {
  const RectTransform* rt = widget.gameObject().get<RectTransform>();
  if (!rt) return false;
  const ScreenRect r = rt->screenRect(screen);
  const float length = vertical ? r.h : r.w;
  if (!(length > 0.0f)) return false;
  // For a rect with y 100 and height 200, a pixel at y 250 gives (300 - 250) / 200 = 0.25.
  t = vertical ? (r.y + r.h - pixel.y) / length : (pixel.x - r.x) / length;  // vertical runs bottom to top
  return true;
}

}  // namespace

void UiSystem::trackPrimary(bool down, bool up, Vec2 pixel) {
  if (down) {
    axes_.pressed = axes_.held = true;
  } else {
    // A press adds no motion, so a touch landing far from the last position does not count as a
    // drag. Pixel y runs down and the axes run up, hence the sign.
    const Vec2 d = pixel - primaryAt_;
    axes_.motion += Vec2(d.x, -d.y);
    if (up) {
      axes_.released = true;
      axes_.held = false;
    }
  }
  primaryAt_ = pixel;
}

void UiSystem::runQueue() {
  using Kind = Impl::Event::Kind;
  std::vector<Impl::Event> events;
  std::swap(events, impl_->queue);  // events queued by handlers wait for the next frame
  for (const Impl::Event& e : events) {
    // Read afresh for each event, since an earlier one in the same batch may have moved or ended
    // the focus.
    InputField* field = impl_->focused.get();
    if (field && !usableWidget(*field)) field = nullptr;  // hidden by an earlier event
    std::string text = field ? field->text() : std::string();
    if (e.id == 0 && (e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up))
      trackPrimary(e.kind == Kind::Down, e.kind == Kind::Up, e.pixel);
    switch (e.kind) {
      case Kind::Down:
        pointerPressed(e.id, e.pixel);
        break;
      case Kind::Move:
        pointerDragged(e.id, e.pixel);
        break;
      case Kind::Up:
        pointerReleased(e.id, e.pixel);
        break;
      case Kind::Text:
        if (field) field->setText(text + e.text);
        break;
      case Kind::Backspace:
        if (field && utf8::popBack(text)) field->setText(text);
        break;
      case Kind::Submit:
        focus(nullptr);
        break;
    }
  }
}

void UiSystem::pointerPressed(int id, Vec2 pixel) {
  // A second down without an up in between: the shell lost the up, so no click.
  if (impl_->pointers.count(id) && impl_->pointers[id].down) pointerReleased(id, pixel, false);
  // Looked up only after the release above, which erases this id's entry.
  Impl::Pointer& p = impl_->pointers[id];
  p.pixel = pixel;
  p.down = true;
  const UiHit hit = raycast(inputOrder(world_, &impl_->trees), screen_, pixel);
  const Ref<Button> button(hit.button);  // end-edit handlers run first and may change the scene
  const Ref<Slider> slider(hit.slider);
  const Ref<Scrollbar> scrollbar(hit.scrollbar);
  // Pressing anywhere but the focused field ends its editing.
  focus(hit.input && usableWidget(*hit.input) ? hit.input : nullptr);
  // Usability is checked here because the end-edit handlers run by focus() may have hidden or
  // disabled the widget.
  if (Button* b = button.get(); b && usableWidget(*b)) {
    p.button = b;
    reported(*b, ButtonAction::Press, [b] { addPress(*b); });
  } else if (Slider* held = slider.get(); held && usableWidget(*held)) {
    p.slider = held;
    dragTo(pixel, held, nullptr);
  } else if (Scrollbar* bar = scrollbar.get(); bar && usableWidget(*bar)) {
    p.scrollbar = bar;
    dragTo(pixel, nullptr, bar);
  }
}

void UiSystem::pointerDragged(int id, Vec2 pixel) {
  // Creates the entry for an id first seen moving, which lets updateHover count a pointer that has
  // not pressed anything.
  Impl::Pointer& p = impl_->pointers[id];
  p.pixel = pixel;
  // Goes to the widget taken at the press, not the one under the pointer, so a drag carries on
  // outside the rect.
  dragTo(pixel, p.slider.get(), p.scrollbar.get());
}

void UiSystem::pointerReleased(int id, Vec2 pixel, bool mayClick) {
  auto it = impl_->pointers.find(id);
  if (it == impl_->pointers.end()) return;
  // Copied because the erase destroys the entry, while its widgets are still needed below.
  Impl::Pointer p = it->second;
  impl_->pointers.erase(it);  // a released pointer neither holds nor hovers
  // The release position counts as a last drag step, and its handlers run before the button is
  // looked up.
  dragTo(pixel, p.slider.get(), p.scrollbar.get());
  Button* b = p.button.get();
  if (!b) return;
  // Cast again at release, so a button that moved away or got covered since the press is released
  // without a click.
  const bool overSame = raycast(inputOrder(world_, &impl_->trees), screen_, pixel).button == b;
  const bool clicks = mayClick && overSame && usableWidget(*b);
  reported(*b, clicks ? ButtonAction::Click : ButtonAction::Release, [b, clicks] { dropPress(*b, clicks); });
}

void UiSystem::dragTo(Vec2 pixel, Slider* slider, Scrollbar* scrollbar) {
  float t = 0.0f;
  if (slider && fractionAlong(*slider, screen_, pixel, false, t)) slider->setValue(t);
  if (!scrollbar || !fractionAlong(*scrollbar, screen_, pixel, scrollbar->vertical, t)) return;
  // The handle's centre follows the pointer; it travels the track minus its own size.
  const float handle = clamp01(scrollbar->handleSize);
  // With a handle of 0.2, t from 0.1 to 0.9 maps to 0..1 and setValue clamps the rest. A handle of
  // 1 fills the track, leaving no travel and a zero divisor.
  if (handle < 1.0f) scrollbar->setValue((t - handle * 0.5f) / (1.0f - handle));
}

void UiSystem::focus(InputField* field) {
  InputField* old = impl_->focused.get();
  // Pressing the field already being edited must not fire its end-edit handlers.
  if (old == field) return;
  // The new focus is in place before any handler runs, so a handler that calls focus() sees the
  // current state.
  impl_->focused = field;
  if (field) field->focused_ = true;
  if (!old) return;
  old->focused_ = false;
  // Copied so the handlers' argument outlives the field if one of them frees it.
  const std::string text = old->text();
  fireAll(old->onEndEdit, text);
}

void UiSystem::updateHover() {
  // Clears through last frame's list, so only buttons that were marked are visited and freed ones
  // are skipped.
  for (const Ref<Button>& r : impl_->hovered)
    if (Button* b = r.get()) b->hovered_ = false;
  impl_->hovered.clear();
  if (impl_->pointers.empty()) return;
  const std::vector<UiElement> order = inputOrder(world_, &impl_->trees);
  for (const auto& [id, p] : impl_->pointers) {
    Button* b = raycast(order, screen_, p.pixel).button;
    if (!b || !usableWidget(*b)) continue;
    b->hovered_ = true;
    // Two pointers over one button list it twice, which only clears its flag twice next time.
    impl_->hovered.emplace_back(b);
  }
}

}  // namespace rf
