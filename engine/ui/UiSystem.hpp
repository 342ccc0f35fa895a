#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/PointerAxes.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// Routes pointer, text and focus input to the widgets. Events are queued by
// the shell (or a test) and handled in order in the input phase of the next frame.
// The topmost raycast target under a pointer takes it: higher canvas sort order
// first, then later in the tree (drawn later) first. A target that is or lies
// inside a widget hands the pointer to that widget if it is interactable; any
// other target (a panel) swallows it, so a menu over the HUD blocks HUD buttons.
// A held button that is hidden or disabled is let go (release, no click) at
// the start of the next input phase.
class UiSystem : public Subsystem {
 public:
  // What a player did to a button: pressed it, or let go with or without a click.
  enum class ButtonAction : uint8_t { Press, Release, Click };
  // Hears each press and release that comes from outside (a pointer, a key, a
  // driver), before the button's handlers run; not those that handlers cause
  // themselves, nor the let-go of a button that was hidden while held.
  using ButtonListener = std::function<void(Button&, ButtonAction)>;

  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }

  // Pointer ids let several touches act at once.
  void pointerDown(int id, Vec2 pixel);
  void pointerMove(int id, Vec2 pixel);
  void pointerUp(int id, Vec2 pixel);
  void textInput(const std::string& utf8);
  void backspace();
  void submit();  // ends editing of the focused input field
  // The mouse wheel turned (notches, positive away from the player).
  void scroll(float notches);

  // The primary pointer (id 0) as axes, since the last physics step.
  const PointerAxes& pointerAxes() const { return axes_; }
  // A widget is selected: a pointer holds a button, slider or scrollbar, or
  // an input field has the focus. Drags of the 3D view ignore such pointers.
  bool hasSelection() const;

  void processInput(World& world) override;
  void physicsStep(World& world) override;

  // The interactable button drawn topmost at a pixel, if any.
  Button* buttonAt(Vec2 pixel) const;
  // Presses or releases a button directly, as a key or gamepad does. Pressing
  // an inactive or non-interactable button does nothing; a release matches an
  // earlier press() (pointer holds are their own) and clicks only a usable button.
  static void press(Button& b);
  static void release(Button& b, bool click);
  // The screen rect of any UI object (empty when it has no rect).
  ScreenRect rectOf(const GameObject& o) const;
  // The active interactable buttons a key can reach, in drawing order: those
  // drawn from the topmost shown full-screen page that catches pointers on
  // (a modal page keeps keys from the pages beneath it).
  std::vector<Button*> visibleButtons() const;
  // The buttons of the page on top, in drawing order. A page is a panel that covers
  // the whole screen and catches pointers, so only what is drawn above the topmost
  // such panel can be pressed. Empty while no page is shown (a HUD is no page).
  std::vector<Button*> pageButtons() const;
  // The input field receiving text, if any.
  InputField* focusedField() const;
  // Gives `field` the focus as a press on it would (nullptr ends editing). Keys
  // and gamepads reach a field through a button on its object, whose click calls this.
  void focusField(InputField* field) { focus(field); }
  void setButtonListener(ButtonListener listener);

 private:
  struct Impl;
  static void addPress(Button& b);
  static void dropPress(Button& b, bool click);
  // Runs `act` with the listener told first, unless a handler is already running.
  static void reported(Button& b, ButtonAction action, const std::function<void()>& act);
  void releaseLostHolds();
  void runQueue();
  void pointerPressed(int id, Vec2 pixel);
  void pointerDragged(int id, Vec2 pixel);
  void pointerReleased(int id, Vec2 pixel, bool mayClick = true);
  void dragTo(Vec2 pixel, Slider* slider, Scrollbar* scrollbar);
  void focus(InputField* field);
  void updateHover();
  bool coversScreen(const GameObject& o) const;
  void trackPrimary(bool down, bool up, Vec2 pixel);
  World& world_;
  Vec2 screen_{1280.0f, 720.0f};
  PointerAxes axes_;
  Vec2 primaryAt_{0.0f};
  float pendingNotches_ = 0.0f;
  Impl* impl_;
};

}  // namespace rf
