/*
 * Rewrites a hint line only when the prompts version changes.
 */
#include "game/frontend/PromptHint.hpp"

#include "engine/core/World.hpp"
#include "engine/platform/InputPrompts.hpp"

namespace rf {

void PromptHint::onAfterUpdate() {
  const InputPrompts* prompts = world().service<InputPrompts>();
  // Without the service the version counts as 1, which differs from the 0 set on enabling, so the
  // text is still written once.
  const uint32_t version = prompts ? prompts->version() : 1;
  if (version == shownVersion_) return;
  shownVersion_ = version;
  const bool onPad = prompts && prompts->device() == InputPrompts::Device::Gamepad;
  if (Text* t = text.get()) t->text = onPad ? pad : keys;
}

}  // namespace rf
