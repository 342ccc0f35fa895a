/*
 * Connects a behaviour to its world through named handlers, timed calls and lifecycle events. The
 * expose methods fill tables that callHandler and callCommand search by name. Timed calls and
 * sequences go to the world's scheduler with this behaviour as their owner, which lets onDetach
 * cancel them together. Activation changes are passed on to the world.
 */
#include "engine/core/Behaviour.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

void Behaviour::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The flag is stored regardless, but the world is told only when the change can take effect now.
  if (!created_ || detached_ || !gameObject().activeInScene()) return;
  world().behaviourActivation(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && !detached_ && gameObject().activeInScene(); }

bool Behaviour::callHandler(std::string_view name, int argument) {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return false;
  Handler fn = it->second;  // the handler may replace its own table entry
  fn(argument);
  return true;
}

bool Behaviour::callCommand(std::string_view name, const std::string& word) {
  auto it = commands_.find(name);
  if (it == commands_.end()) return false;
  CommandHandler fn = it->second;
  fn(word);
  return true;
}

void Behaviour::exposeCommand(std::string name, CommandHandler fn, WordCheck knows) {
  // The word check is stored first because the next line moves the name away.
  if (knows) commandWords_[name] = std::move(knows);
  commands_[std::move(name)] = std::move(fn);
}

// Without a word check the answer is true, even for a command name that was never exposed.
bool Behaviour::knowsCommandWord(std::string_view name, std::string_view word) const {
  const auto it = commandWords_.find(name);
  return it == commandWords_.end() || it->second(word);
}

void Behaviour::expose(std::string name, std::function<void()> fn) {
  // Wrapped to take and ignore an int, so both kinds of handler share one table.
  handlers_[std::move(name)] = [fn = std::move(fn)](int) { fn(); };
}

void Behaviour::exposeInt(std::string name, std::function<void(int)> fn) {
  handlers_[std::move(name)] = std::move(fn);
}

void Behaviour::invoke(std::string_view handler, float delay, bool realTime) {
  // The due time must be on the clock that the flag names: at gameTime 10 a delay of 2 gives 12 in
  // scaled time.
  const Time& t = world().time();
  // A negative delay means "now": a due time in the past would replay missed periods.
  world().scheduler().addCall(*this, handler, (realTime ? t.realTime : t.gameTime) + std::max(delay, 0.0f),
                              -1.0f, realTime);
}

void Behaviour::invokeRepeating(std::string_view handler, float firstDelay, float period, bool realTime) {
  const Time& t = world().time();
  world().scheduler().addCall(
      *this, handler, (realTime ? t.realTime : t.gameTime) + std::max(firstDelay, 0.0f), period, realTime);
}

void Behaviour::cancelInvoke(std::string_view handler) { world().scheduler().cancelCalls(*this, handler); }
void Behaviour::cancelAllInvokes() { world().scheduler().cancelCalls(*this); }
bool Behaviour::isInvoking(std::string_view handler) const {
  return gameObject().world().scheduler().hasCall(*this, handler);
}

void Behaviour::startSequence(Sequence sequence) {
  // Like the engine it models, a sequence cannot start on an inactive object.
  if (detached_ || !gameObject().activeInScene()) return;
  world().scheduler().startSequence(*this, std::move(sequence), world().time());
}

void Behaviour::stopAllSequences() { world().scheduler().stopSequences(*this); }

void Behaviour::onAttach() { world().behaviourAttached(*this); }

void Behaviour::onActivation(bool activeInScene) {
  // Before creation there is nothing to deactivate, but an activation still goes through.
  if (!created_ && !activeInScene) return;
  world().behaviourActivation(*this, activeInScene);
}

void Behaviour::onDetach() {
  if (enabledHookCalled_) {
    // Cleared before the hook runs, so the flag already reads false inside onDisabled.
    enabledHookCalled_ = false;
    onDisabled();
  }
  if (created_) onDestroyed();
  // Cancelled after the hooks, so calls and sequences that the hooks themselves start are removed
  // too.
  cancelAllInvokes();
  stopAllSequences();
  detached_ = true;
}

}  // namespace rf
