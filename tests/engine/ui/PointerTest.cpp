/*
 * Drives the UI system with pointers and direct button presses, and checks which widget reacts and
 * in what order its handlers run. Pointer events are queued and take effect in the next frame, so
 * the tests call frame() or tap() before checking, whereas UiSystem::press and release act at
 * once. Buttons made by the fixture write to a shared log that takeLog empties. Later tests cover
 * handlers that change the scene, dragging of sliders and scrollbars, and the pointer axes that a
 * behaviour reads in its physics step.
 */
#include "UiFixture.hpp"
#include "engine/core/Behaviour.hpp"

namespace rf {
namespace {

using rf::test::Log;

class Pointers : public rf::test::UiFixture {};

// ---------------------------------------------------------------- hit testing

TEST_F(Pointers, LaterInTheTreeWinsWithinACanvas) {
  Button& parent = makeButton(*canvas, "parent", {0, 0, 400, 400});
  Button& child = makeButton(parent.gameObject(), "child", {50, 50, 100, 100});
  Button& early = makeButton(*canvas, "early", {500, 0, 200, 200});
  // Overlaps early in the area from (550, 50) to (700, 200). The point (600, 100) lies in both,
  // and the later sibling wins.
  Button& late = makeButton(*canvas, "late", {550, 50, 200, 200});
  EXPECT_EQ(ui.buttonAt({100, 100}), &child);
  EXPECT_EQ(ui.buttonAt({300, 300}), &parent);
  EXPECT_EQ(ui.buttonAt({520, 20}), &early);
  EXPECT_EQ(ui.buttonAt({600, 100}), &late);
  EXPECT_EQ(ui.buttonAt({1000, 600}), nullptr);
}

TEST_F(Pointers, HigherSortOrderWinsWhateverTheTreeOrder) {
  GameObject& overlay = makeCanvas("overlay", 5);
  GameObject& hud = makeCanvas("hud", 0);  // created later, still below
  Button& top = makeButton(overlay, "top", {0, 0, 200, 200});
  makeButton(hud, "hud", {0, 0, 200, 200});
  Button& base = makeButton(*canvas, "base", {300, 0, 100, 100});
  EXPECT_EQ(ui.buttonAt({100, 100}), &top);
  // The list runs from the bottom upwards, the reverse of hit priority: base, hud, then top.
  const std::vector<Button*> order = ui.visibleButtons();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.front(), &base);  // sort order 0 canvases first, in tree order
  EXPECT_EQ(order.back(), &top);
}

TEST_F(Pointers, RaycastTargetsAboveAButtonBlockIt) {
  Button& hud = makeButton(*canvas, "hud", {0, 0, 200, 200});
  // The panel has an image but no button. Hit testing stops at the topmost graphic that catches
  // pointers, so the answer is null rather than the button underneath.
  GameObject& panel = makePanel(*canvas, "panel", {100, 100, 400, 400});
  EXPECT_EQ(ui.buttonAt({50, 50}), &hud);       // outside the panel
  EXPECT_EQ(ui.buttonAt({150, 150}), nullptr);  // under the panel
  tap(0, {150, 150});
  EXPECT_EQ(takeLog(), Log{});
  panel.get<Image>()->raycastTarget = false;  // a decoration lets pointers through
  EXPECT_EQ(ui.buttonAt({150, 150}), &hud);
  panel.setActive(false);
  EXPECT_EQ(ui.buttonAt({150, 150}), &hud);
}

TEST_F(Pointers, GraphicsInsideAButtonRouteToIt) {
  Button& b = makeButton(*canvas, "b", {0, 0, 200, 100});
  // A hit on the icon is handed up to the button that contains it. Treating it like an unrelated
  // panel would leave a dead area in the middle of the button.
  makePanel(b.gameObject(), "icon", {10, 10, 50, 50});              // catches, belongs to b
  makeRect(b.gameObject(), "label", {0, 0, 200, 100}).add<Text>();  // text lets pointers through
  EXPECT_EQ(ui.buttonAt({20, 20}), &b);
  EXPECT_EQ(ui.buttonAt({150, 50}), &b);
}

TEST_F(Pointers, InactiveAndNonInteractableButtons) {
  Button& below = makeButton(*canvas, "below", {0, 0, 200, 200});
  GameObject& group = makeRect(*canvas, "group", {0, 0, 1280, 720});
  Button& above = makeButton(group, "above", {0, 0, 200, 200});
  // A disabled button differs from a hidden one: it gets no events itself, yet it keeps pointers
  // from reaching the button beneath it.
  above.interactable = false;  // still covers what lies below
  EXPECT_EQ(ui.buttonAt({100, 100}), nullptr);
  tap(0, {100, 100});
  EXPECT_EQ(takeLog(), Log{});
  group.setActive(false);  // a hidden parent hides its buttons
  EXPECT_EQ(ui.buttonAt({100, 100}), &below);
  EXPECT_EQ(ui.visibleButtons(), std::vector<Button*>{&below});
}

// Keys reach what the pointer could: a shown full-screen page that catches
// pointers hides the buttons beneath it from keys too, while a smaller panel does not.
TEST_F(Pointers, AFullScreenPageKeepsKeysFromThePagesBeneathIt) {
  Button& below = makeButton(*canvas, "below", {0, 0, 200, 200});
  // Overlaps the lower right quarter of below, which still leaves it open to keys.
  GameObject& card = makePanel(*canvas, "card", {100, 100, 400, 400});
  EXPECT_EQ(ui.visibleButtons(), std::vector<Button*>{&below});
  GameObject& page = makePanel(*canvas, "page", {0, 0, 1280, 720});
  // Both onPage, a child of the page, and after, a later sibling, are drawn above the page, so
  // they stay listed while below drops out.
  Button& onPage = makeButton(page, "onPage", {500, 500, 100, 100});
  Button& after = makeButton(*canvas, "after", {900, 0, 100, 100});
  EXPECT_EQ(ui.visibleButtons(), (std::vector<Button*>{&onPage, &after}));
  page.get<Image>()->raycastTarget = false;  // a backdrop that lets pointers through lets keys through
  EXPECT_EQ(ui.visibleButtons(), (std::vector<Button*>{&below, &onPage, &after}));
  page.get<Image>()->raycastTarget = true;
  page.setActive(false);
  EXPECT_EQ(ui.visibleButtons(), (std::vector<Button*>{&below, &after}));
  (void)card;
}

// ---------------------------------------------------------------- press, release, click

TEST_F(Pointers, EventsWaitForTheInputPhase) {
  Button& b = makeButton(*canvas, "b", {0, 0, 100, 100});
  ui.pointerDown(0, {50, 50});
  EXPECT_FALSE(b.pressed());
  frame();
  EXPECT_TRUE(b.pressed());
  ui.pointerUp(0, {50, 50});
  frame();
  EXPECT_EQ(takeLog(), (Log{"b:press", "b:release", "b:click"}));
  EXPECT_FALSE(b.pressed());
}

// The press decides which button a pointer holds, and the release goes to that button wherever the
// pointer is lifted. Only the place of lifting decides the click, so b gets no events when the
// pointer slides onto it, and leaving a for a while does not cost it the click.
TEST_F(Pointers, ClickOnlyWhenReleasedOverTheSameButton) {
  Button& a = makeButton(*canvas, "a", {0, 0, 100, 100});
  makeButton(*canvas, "b", {200, 0, 100, 100});
  ui.pointerDown(0, {50, 50});
  ui.pointerUp(0, {250, 50});  // slid onto b
  frame();
  EXPECT_EQ(takeLog(), (Log{"a:press", "a:release"}));
  ui.pointerDown(0, {50, 50});
  ui.pointerMove(0, {600, 600});
  ui.pointerMove(0, {60, 60});  // wandered off and came back
  ui.pointerUp(0, {60, 60});
  frame();
  EXPECT_EQ(takeLog(), (Log{"a:press", "a:release", "a:click"}));
  ui.pointerDown(0, {50, 50});
  ui.pointerUp(0, {900, 500});
  frame();
  EXPECT_EQ(takeLog(), (Log{"a:press", "a:release"}));
  EXPECT_FALSE(a.pressed());
  ui.pointerDown(0, {50, 50});
  // A second press from the same pointer first ends the old hold, without a click. Without that
  // the button would get two presses for one release and stay pressed for good.
  ui.pointerDown(0, {50, 50});  // the up in between got lost
  frame();
  EXPECT_EQ(takeLog(), (Log{"a:press", "a:release", "a:press"}));
  EXPECT_TRUE(a.pressed());
}

TEST_F(Pointers, SeveralPointersHoldDifferentButtons) {
  Button& left = makeButton(*canvas, "left", {0, 520, 200, 200});
  Button& right = makeButton(*canvas, "right", {1080, 520, 200, 200});
  ui.pointerDown(1, {100, 600});
  ui.pointerDown(2, {1180, 600});
  frame();
  EXPECT_TRUE(left.pressed());
  EXPECT_TRUE(right.pressed());
  ui.pointerUp(1, {100, 600});
  frame();
  EXPECT_FALSE(left.pressed());
  EXPECT_TRUE(right.pressed());
  // Two pointers now hold the right button. Lifting pointer 2 logs a release and a click, but
  // pressed() stays true until pointer 3 is lifted as well, so holds have to be counted rather
  // than kept as a single flag.
  ui.pointerDown(3, {1190, 610});  // a second touch on the held button
  ui.pointerUp(2, {1180, 600});
  frame();
  EXPECT_TRUE(right.pressed());
  ui.pointerUp(3, {1190, 610});
  frame();
  EXPECT_FALSE(right.pressed());
  EXPECT_EQ(takeLog(), (Log{"left:press", "right:press", "left:release", "left:click", "right:press",
                            "right:release", "right:click", "right:release", "right:click"}));
}

TEST_F(Pointers, HeldButtonThatIsHiddenOrDisabledIsReleasedWithoutClick) {
  Button& a = makeButton(*canvas, "a", {0, 0, 100, 100});
  Button& b = makeButton(*canvas, "b", {200, 0, 100, 100});
  ui.pointerDown(0, {50, 50});
  ui.pointerDown(1, {250, 50});
  frame();
  a.gameObject().setActive(false);
  b.interactable = false;
  // No pointer event arrives in this frame; the system itself notices that the held buttons are no
  // longer usable and lets them go.
  frame();
  EXPECT_EQ(takeLog(), (Log{"a:press", "b:press", "a:release", "b:release"}));
  EXPECT_FALSE(a.pressed());
  EXPECT_FALSE(b.pressed());
  // Both buttons are usable again before the fingers lift, which shows that the holds were dropped
  // and not just paused.
  a.gameObject().setActive(true);
  b.interactable = true;
  ui.pointerUp(0, {50, 50});  // the hold is gone: lifting the finger does nothing
  ui.pointerUp(1, {250, 50});
  frame();
  EXPECT_EQ(takeLog(), Log{});
}

// The second argument of release says whether a click should follow. A release with no press
// before it does nothing, so a key handler may send one too many without causing a stray click.
TEST_F(Pointers, KeysPressButtonsLikePointers) {
  Button& b = makeButton(*canvas, "b", {0, 0, 100, 100});
  UiSystem::press(b);
  EXPECT_TRUE(b.pressed());
  UiSystem::release(b, true);
  UiSystem::press(b);
  UiSystem::release(b, false);
  UiSystem::release(b, true);  // no press left to release
  EXPECT_EQ(takeLog(), (Log{"b:press", "b:release", "b:click", "b:press", "b:release"}));
  b.gameObject().setActive(false);
  UiSystem::press(b);  // a hidden button cannot be pressed
  EXPECT_EQ(takeLog(), Log{});
  b.gameObject().setActive(true);
  UiSystem::press(b);
  b.interactable = false;
  // The frame is what releases the disabled button, and it does so without a click. The later call
  // then finds nothing to end, so the log holds a single release.
  frame();
  UiSystem::release(b, true);  // already let go when it was disabled
  EXPECT_EQ(takeLog(), (Log{"b:press", "b:release"}));
  EXPECT_FALSE(b.pressed());
}

TEST_F(Pointers, HoverFollowsPointersOverUsableButtons) {
  Button& b = makeButton(*canvas, "b", {0, 0, 100, 100});
  // Hover needs no press, but like the other pointer events it shows after the next frame.
  ui.pointerMove(0, {50, 50});
  frame();
  EXPECT_TRUE(b.hovered());
  ui.pointerMove(0, {500, 500});
  frame();
  EXPECT_FALSE(b.hovered());
}

// ---------------------------------------------------------------- handlers changing the scene

TEST_F(Pointers, HandlersMayHideDestroyAndRewireButtons) {
  GameObject& menu = makeRect(*canvas, "menu", {0, 0, 1280, 720});
  Button& open = makeButton(menu, "open", {0, 0, 100, 100});
  makeButton(menu, "held", {200, 0, 100, 100});
  GameObject& doomed = makeButton(*canvas, "doomed", {400, 0, 100, 100}).gameObject();
  // Placed ahead of the fixture's recording handler, so it clears the list while that handler is
  // still waiting to run. The log must still show "open:click", so the round cannot depend on the
  // live list.
  open.onClick.insert(open.onClick.begin(), [&] {
    menu.setActive(false);  // hides both buttons, including one a finger holds
    open.onClick.clear();   // the round in progress still runs to the end
  });
  // Destroys the button from inside its own press event. The fixture's handler was added earlier
  // and so logs the press first; afterwards the doomed reference is dangling and must not be used.
  doomed.get<Button>()->onPress.push_back([&] { world.destroy(doomed); });
  // Pointer 1 goes first so that held is already pressed when the click on open hides the menu.
  ui.pointerDown(1, {250, 50});
  ui.pointerDown(0, {50, 50});
  ui.pointerUp(0, {50, 50});
  ui.pointerDown(2, {450, 50});
  frame();
  EXPECT_EQ(takeLog(), (Log{"held:press", "open:press", "open:release", "open:click", "doomed:press"}));
  ui.pointerUp(2, {450, 50});  // its button is gone
  frame();
  // The menu was hidden during the previous frame, but held is let go in this one. The doomed
  // button logs no release, because pointer 2 has nothing left to release.
  EXPECT_EQ(takeLog(), (Log{"held:release"}));
  ui.pointerUp(1, {250, 50});
  frame();
  EXPECT_EQ(takeLog(), Log{});
}

TEST_F(Pointers, ReleaseHandlerThatHidesTheButtonCancelsTheClick) {
  Button& b = makeButton(*canvas, "b", {0, 0, 100, 100});
  // Runs between the release and the click, so the button's state has to be checked again after
  // the release handlers and not just before them.
  b.onRelease.push_back([&] { b.gameObject().setActive(false); });
  tap(0, {50, 50});
  EXPECT_EQ(takeLog(), (Log{"b:press", "b:release"}));
}

// ---------------------------------------------------------------- sliders and scrollbars

TEST_F(Pointers, SliderFollowsADragLeftToRight) {
  Slider& s = makePanel(*canvas, "slider", {100, 300, 400, 40}).add<Slider>();
  std::vector<float> seen;
  s.onValueChanged.push_back([&](float v) { seen.push_back(v); });
  // The bar spans x from 100 to 500, so pressing at 200 jumps straight to (200 - 100) / 400 = 0.25
  // without a drag.
  ui.pointerDown(0, {200, 320});
  frame();
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  ui.pointerMove(0, {400, 700});  // off the bar vertically still drags
  frame();
  EXPECT_FLOAT_EQ(s.value(), 0.75f);
  // At x = 900 the raw result would be 2, which is clamped to 1. The lift at the same place
  // changes nothing, so 1 is reported once.
  ui.pointerMove(0, {900, 320});
  ui.pointerUp(0, {900, 320});
  frame();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  ui.pointerMove(0, {100, 320});  // released: moving no longer drags
  frame();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  s.interactable = false;
  tap(0, {100, 320});
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
}

TEST_F(Pointers, ScrollbarRunsBottomToTopAndCentresItsHandle) {
  // With y running down from 100 to 600, the position up the track is (600 - y) / 500. Half the
  // handle is taken off and the rest divided by the free travel: y = 350 gives 0.5, and (0.5 -
  // 0.1) / 0.8 = 0.5.
  Scrollbar& bar = makePanel(*canvas, "bar", {1200, 100, 20, 500}).add<Scrollbar>();
  bar.handleSize = 0.2f;           // the handle's centre travels 0.1..0.9 of the track
  ui.pointerDown(0, {1210, 550});  // 0.1 up the track: bottom end
  frame();
  EXPECT_FLOAT_EQ(bar.value(), 0.0f);
  ui.pointerMove(0, {1210, 350});  // half way
  frame();
  EXPECT_FLOAT_EQ(bar.value(), 0.5f);
  ui.pointerMove(0, {1210, 150});  // 0.9 up: top end
  frame();
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  ui.pointerUp(0, {1210, 150});
  frame();
  // Now the value runs left to right over the 20 pixel width, and with no handle size the full
  // width counts: (1205 - 1200) / 20 = 0.25.
  bar.vertical = false;
  bar.handleSize = 0.0f;
  ui.pointerDown(0, {1205, 300});
  frame();
  EXPECT_FLOAT_EQ(bar.value(), 0.25f);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// What the primary pointer did, as a behaviour reads it in its physics step.
class AxesProbe : public Behaviour {
 public:
  std::vector<PointerAxes> seen;
  // Adds one entry per physics step, so an index into seen is a step number since the last clear.
  void onPhysicsStep() override { seen.push_back(world().service<UiSystem>()->pointerAxes()); }
};

class PointerAxesTest : public rf::test::UiFixture {};

TEST_F(PointerAxesTest, EdgesAndMotionCountOnceForTheFirstPhysicsStepAfterThem) {
  AxesProbe& probe = world.create("probe").add<AxesProbe>();
  frame();
  // Drops the steps of the warm-up frame, so seen[0] is the first step after the events below.
  probe.seen.clear();
  ui.pointerDown(0, {100, 100});
  ui.pointerMove(0, {130, 80});  // right and up
  ui.scroll(2.0f);
  world.frame(0.05f);  // several physics steps in this frame
  ASSERT_GE(probe.seen.size(), 2u);
  EXPECT_TRUE(probe.seen[0].pressed && probe.seen[0].held);
  // Motion is scaled by 0.1 with y turned to point up: 30 pixels right gives 3, and going from y =
  // 100 to 80 gives +2. Two scroll notches give 0.2 in the same way.
  EXPECT_FLOAT_EQ(probe.seen[0].mouseX(), 3.0f);
  EXPECT_FLOAT_EQ(probe.seen[0].mouseY(), 2.0f);
  EXPECT_FLOAT_EQ(probe.seen[0].scrollWheel(), 0.2f);
  EXPECT_FALSE(probe.seen[1].pressed);
  EXPECT_TRUE(probe.seen[1].held);
  // Motion and notches are used up by the first step. Were they repeated, a frame with more
  // physics steps would move things further for the same gesture.
  EXPECT_EQ(probe.seen[1].motion, Vec2(0.0f));
  EXPECT_EQ(probe.seen[1].notches, 0.0f);
  ui.pointerUp(0, {130, 80});
  world.frame(0.02f);
  EXPECT_TRUE(probe.seen.back().released);
  EXPECT_FALSE(probe.seen.back().held);
}

// The panel catches pointers just as the button does, but it is no widget, so holding it does not
// count as a selection.
TEST_F(PointerAxesTest, HoldingAWidgetIsASelectionAndAPanelIsNot) {
  makeButton(*canvas, "b", {0, 0, 200, 200});
  makePanel(*canvas, "panel", {400, 0, 200, 200});
  ui.pointerDown(0, {100, 100});
  frame();
  EXPECT_TRUE(ui.hasSelection());
  ui.pointerUp(0, {100, 100});
  frame();
  EXPECT_FALSE(ui.hasSelection());
  ui.pointerDown(0, {500, 100});
  frame();
  EXPECT_FALSE(ui.hasSelection());
}

}  // namespace
}  // namespace rf
