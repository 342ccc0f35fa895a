/*
 * Copies the control settings into the rows each frame and passes clicks back to the service. Rows
 * and actions pair up by index, and shownButtons_ remembers which action a row stood for, so a
 * click acts on what was on show.
 */
#include "game/frontend/ControlsList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/ControlSettings.hpp"

namespace rf {

ControlsList::ControlsList() {
  exposeInt("rebind", [this](int row) { rebind(row); });
  expose("resetToDefaults", [this] { resetToDefaults(); });
}

void ControlsList::onFrameStep() {
  const ControlSettings* controls = world().service<ControlSettings>();
  const auto actions = controls ? controls->actions() : std::vector<ControlSettings::Action>{};
  // Starts out blank for all rows, so a row without an action stays empty and rebind ignores it.
  shownButtons_.assign(rows.size(), "");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const bool used = i < actions.size();
    if (GameObject* o = r.root.get()) o->setActive(used);
    // Past this point controls is not null, since without the service there are no actions and no
    // row is used.
    if (!used) continue;
    const auto& a = actions[i];
    shownButtons_[i] = a.button;
    if (r.label) r.label->text = a.label;
    if (r.keys) r.keys->text = a.keys;
    if (r.pad) r.pad->text = a.pad;
    // The check for an empty name keeps an action without a button from matching an empty
    // rebinding() and showing as waiting.
    const bool waiting = controls->rebinding() == a.button && !a.button.empty();
    if (r.change) r.change->gameObject().setActive(a.changeable);
    if (r.changeLabel) r.changeLabel->text = waiting ? "PRESS..." : "CHANGE";
  }
  if (Text* m = message.get())
    m->text = controls ? controls->message() : "Controls can be changed when the game runs in a window.";
  if (GameObject* reset = resetButton.get()) reset->setActive(controls != nullptr);
}

// Leaving the page never leaves a key waiting to be taken.
void ControlsList::onDisabled() {
  if (ControlSettings* controls = world().service<ControlSettings>()) controls->cancelRebind();
}

void ControlsList::rebind(int row) {
  ControlSettings* controls = world().service<ControlSettings>();
  // The row number comes from the button's wiring, so it is checked against the rows filled by the
  // last frame step.
  if (!controls || row < 0 || row >= static_cast<int>(shownButtons_.size()) || shownButtons_[row].empty())
    return;
  controls->beginRebind(shownButtons_[row]);
}

void ControlsList::resetToDefaults() {
  if (ControlSettings* controls = world().service<ControlSettings>()) controls->resetToDefaults();
}

}  // namespace rf
