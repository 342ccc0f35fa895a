#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace rf {

class Collider;
class FieldVisitor;

// Game logic attached to an object. The engine calls the hooks in the order
// World::frame documents; a behaviour reaches its handlers by name for timed
// calls, buttons and the automation interface.
class Behaviour : public Component {
 public:
  using Handler = std::function<void(int)>;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Lifecycle hooks. The three steps the world calls on every behaviour, every frame,
  // and the four contact hooks note when their empty default runs: the world and the
  // physics then stop calling that hook on this behaviour. So an override never calls
  // the default of these seven.
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStarted() {}
  virtual void onFrameStep() { emptySteps_ |= kFrameStep; }
  virtual void onAfterUpdate() { emptySteps_ |= kAfterUpdate; }
  virtual void onPhysicsStep() { emptySteps_ |= kPhysicsStep; }
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  virtual void onTriggerBegin(Collider& /*other*/) { emptySteps_ |= kTriggerBegin; }
  virtual void onTriggerContinue(Collider& /*other*/) { emptySteps_ |= kTriggerContinue; }
  virtual void onTriggerEnd(Collider& /*other*/) { emptySteps_ |= kTriggerEnd; }
  virtual void onCollisionBegin(Collider& /*other*/) { emptySteps_ |= kCollisionBegin; }

  // The steps and contact hooks whose default ran, as bits.
  enum Step : uint8_t {
    kFrameStep = 1,
    kAfterUpdate = 2,
    kPhysicsStep = 4,
    kTriggerBegin = 8,
    kTriggerContinue = 16,
    kTriggerEnd = 32,
    kCollisionBegin = 64
  };
  uint8_t emptySteps() const { return emptySteps_; }

  // Fields the state dump shows and the automation interface can set.
  virtual void reflect(FieldVisitor& /*visitor*/) {}

  // Named handlers.
  const std::map<std::string, Handler, std::less<>>& handlers() const { return handlers_; }
  bool callHandler(std::string_view name, int argument = 0);
  // Command handlers take a command word (the words UI buttons send).
  using CommandHandler = std::function<void(const std::string&)>;
  const std::map<std::string, CommandHandler, std::less<>>& commandHandlers() const { return commands_; }
  bool callCommand(std::string_view name, const std::string& word);
  // Whether the named command handler has a row for `word`; a handler that
  // gave no list of its words accepts every word.
  bool knowsCommandWord(std::string_view name, std::string_view word) const;
  using WordCheck = std::function<bool(std::string_view)>;

  // Timed calls of a named handler, in scaled time unless `realTime`.
  void invoke(std::string_view handler, float delay, bool realTime = false);
  void invokeRepeating(std::string_view handler, float firstDelay, float period, bool realTime = false);
  void cancelInvoke(std::string_view handler);
  void cancelAllInvokes();
  bool isInvoking(std::string_view handler) const;

  // Timed sequences; they stop when the object is deactivated or destroyed.
  void startSequence(Sequence sequence);
  void stopAllSequences();

  void onAttach() override;
  void onActivation(bool activeInScene) override;
  void onDetach() override;

 protected:
  void expose(std::string name, std::function<void()> fn);
  void exposeInt(std::string name, std::function<void(int)> fn);
  void exposeCommand(std::string name, CommandHandler fn, WordCheck knows = {});

 private:
  friend class World;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, CommandHandler, std::less<>> commands_;
  std::map<std::string, WordCheck, std::less<>> commandWords_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledHookCalled_ = false;
  bool detached_ = false;
  bool awaitingWake_ = false;  // attached during a build: hooks wait for its end
  uint8_t emptySteps_ = 0;
};

// Declares the type name a behaviour is known by outside the code.
#define RF_TYPE_NAME(Name) \
  std::string_view typeName() const override { return #Name; }

}  // namespace rf
