#pragma once
#include "app/desktop/Bindings.hpp"
#include "engine/platform/InputPrompts.hpp"

namespace rf {

// The prompt of one binding: its first key, and the gamepad control a player
// reaches for first (triggers, then shoulders, the d-pad, the face buttons,
// start and back, the sticks), whatever order the configuration lists them in.
InputPrompts::Prompt promptOf(const Binding& b);

// Every binding's prompt, for the buttons of the current bindings.
void publishPrompts(const InputBindings& in, InputPrompts& out);

}  // namespace rf
