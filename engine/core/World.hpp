#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Time.hpp"

namespace rf {

class Behaviour;

// Engine parts that take a turn in the frame (pointer routing, physics).
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void processInput(World&) {}
  virtual void physicsStep(World&) {}
  // Called once a frame, right after every behaviour's frame step.
  virtual void afterFrameSteps(World&) {}
  // Called after objects were destroyed at the end of a frame.
  virtual void afterDestruction(World&) {}
};

// A template: a builder that makes a fresh object tree and returns its root.
using Template = std::function<GameObject&(World&)>;
using SceneBuilder = std::function<void(World&)>;

// Owns the objects of a run and drives the frame. The order of one frame:
//   1. start hooks of behaviours that have not started yet
//   2. input and UI events
//   3. physics steps: every behaviour's physics step, then contacts; as many
//      0.02 s steps as the scaled time allows, none at time scale 0
//   4. start hooks of behaviours created since, then every frame step, then
//      the subsystems' turn after them
//   5. due timed calls and sequence resumptions
//   6. after-update steps
//   7. delayed and deferred destruction, then a pending scene change
// Drawing, if any, happens after frame() returns.
class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects
  GameObject& create(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
  void destroy(GameObject& object, float delaySeconds = 0.0f);
  void surviveSceneLoads(GameObject& object);
  GameObject* findWithTag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;  // active objects only
  template <class T>
  T* findObjectOfType() const {
    for (const auto& o : objects_)
      if (!o->isDestroyed() && o->activeInScene())
        if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t liveObjectCount() const { return objects_.size(); }

  // Runs `build` with created/enabled hooks held back until it returns, so a
  // builder can fill in fields before the behaviours wake up.
  void build(const std::function<void()>& build);

  // --- scenes
  void addScene(std::string name, SceneBuilder builder);
  void loadScene(std::string_view name);  // at the end of the frame
  void loadScene(int buildIndex);
  void loadSceneNow(std::string_view name);  // for start-up and tests
  void loadSceneNow(int buildIndex);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const { return sceneIndex_; }
  bool hasScene(std::string_view name) const;
  bool sceneChangePending() const { return pendingScene_ >= 0; }
  // Told the name of each scene about to be built, after the old scene is gone.
  using SceneListener = std::function<void(const std::string&)>;
  int addSceneListener(SceneListener listener);
  void removeSceneListener(int id);

  // --- time
  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float scale);
  float deltaTime() const { return time_.deltaTime(); }
  // Puts the clocks back to a stored point (a replay starts where its race did).
  void restoreTime(const Time& time) { time_ = time; }
  // True from the start of frame() to its end: input given outside it waits for the next frame.
  bool inFrame() const { return inFrame_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  const Scheduler& scheduler() const { return scheduler_; }

  // --- the frame
  void frame(float unscaledSeconds);
  void addSubsystem(Subsystem& s) { subsystems_.push_back(&s); }
  void removeSubsystem(Subsystem& s);

  // --- services: engine parts found by type (prefs, platform, physics, UI, audio)
  template <class T>
  void provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Hooks used by GameObject and Behaviour.
  void behaviourAttached(Behaviour& b);
  void behaviourActivation(Behaviour& b, bool active);
  bool building() const { return buildDepth_ > 0; }
  void tagChanged(GameObject& object, const std::string& oldTag);
  // Counts every change of an object's parent: something that remembers what lies
  // above an object looks again once the count has moved.
  void parentChanged() { ++parentChanges_; }
  uint64_t parentChanges() const { return parentChanges_; }

 private:
  void wake(Behaviour& b);
  void runPendingStarts();
  // The behaviours a step is called on, in creation order: all of them, less those
  // whose step turned out to be the empty default (taken out between walks).
  struct StepList {
    std::vector<Behaviour*> behaviours;
    uint8_t step = 0;
    bool emptyFound = false;
    int walking = 0;
  };
  void forEachBehaviour(StepList& list, void (Behaviour::*hook)());
  // The list holds the live behaviours in creation order, once each, less only those
  // whose step is known to be empty.
  void validateStepList(const StepList& list) const;
  void physicsSteps();
  void processDelayedDestroys();
  void flushDestroyed();
  void destroyLateChildren();
  void freeDestroyed();
  void destroyNow(GameObject& object);
  void changeScene();
  void endBuild();
  void untag(GameObject& object, const std::string& tag);

  std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order
  // Objects by tag, in creation order, for the tag searches; the default tag is not kept.
  std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
  uint64_t nextSerial_ = 0;
  uint64_t parentChanges_ = 0;
  std::vector<Behaviour*> behaviours_;  // in creation order; nulls are compacted away
  StepList frameSteps_, afterUpdates_, physicsSteps_;
  std::vector<Behaviour*> pendingWake_;  // created during a build
  std::vector<Behaviour*> pendingStart_;
  std::vector<std::pair<double, ObjRef>> delayedDestroys_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> tornDown_;  // torn down and not yet freed, in tear-down order
  std::vector<Subsystem*> subsystems_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::vector<std::pair<int, SceneListener>> sceneListeners_;
  int nextSceneListener_ = 1;
  std::string sceneName_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  int dispatchDepth_ = 0;  // > 0 while hooks run from a list the world walks
  bool freeDue_ = false;   // torn-down objects wait to be freed
  Time time_;
  Random random_;
  Scheduler scheduler_;
};

}  // namespace rf
