/*
 * Carries objects and behaviours from creation to release and calls their hooks in a fixed order
 * each frame. An attached behaviour joins the step lists at once, wakes when no build is open,
 * waits in pendingStart_ for its start hook, and is stepped only after that. Destruction has three
 * stages: destroy() marks and queues, flushDestroyed() tears down and runs the detach calls, and
 * freeDestroyed() gives back the memory. The last stage is put off while dispatchDepth_ is above
 * 0, because a loop further up the stack may still hold pointers to behaviours.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Check.hpp"

namespace rf {

World::World(uint64_t seed) : random_(seed) {
  frameSteps_.step = Behaviour::kFrameStep;
  afterUpdates_.step = Behaviour::kAfterUpdate;
  physicsSteps_.step = Behaviour::kPhysicsStep;
}

World::~World() {
  scheduler_.clear();
  // Tear down without game hooks: the run is over.
  for (Behaviour* b : behaviours_) b->detached_ = true;
  // All links are cut before the first object is freed, so none can reach a freed parent or child
  // through the tree.
  for (auto& o : objects_) o->transform_.children_.clear(), o->transform_.parent_ = nullptr;
  tagged_.clear();
  objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // Serials rise in creation order; the tag lists and late destruction sort by them.
  o.serial_ = nextSerial_++;
  if (parent) o.setParent(parent, false);
  return o;
}

namespace {
constexpr std::string_view kDefaultTag = "Untagged";
}  // namespace

void World::tagChanged(GameObject& object, const std::string& oldTag) {
  if (oldTag != kDefaultTag) untag(object, oldTag);
  if (object.tag_ == kDefaultTag) return;
  std::vector<GameObject*>& list = tagged_[object.tag_];
  // Keeps the list in creation order whatever order the tags were set in: tagging serial 7 and
  // then serial 3 gives 3, 7, so findWithTag() looks at the older object first.
  const auto at = std::lower_bound(list.begin(), list.end(), object.serial_,
                                   [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; });
  list.insert(at, &object);
}

void World::untag(GameObject& object, const std::string& tag) {
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) tagged_.erase(it);
}

GameObject& World::instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject* root = nullptr;
  // Done as a build so that the created and enabled hooks already see the parent and the pose.
  // With a parent given, position and rotation are relative to it.
  build([&] {
    root = &t(*this);
    if (parent) root->setParent(parent, false);
    root->transform().setLocalPosition(position);
    root->transform().setLocalRotation(rotation);
  });
  return *root;
}

GameObject& World::instantiate(const Template& t, GameObject* parent) {
  GameObject* root = nullptr;
  build([&] {
    root = &t(*this);
    if (parent) root->setParent(parent, false);
  });
  return *root;
}

void World::build(const std::function<void()>& fn) {
  ++buildDepth_;
  fn();
  // Only the outermost build wakes anything; a template instantiated inside a scene builder waits
  // for the whole scene.
  if (--buildDepth_ == 0) endBuild();
}

void World::endBuild() {
  std::vector<Behaviour*> wake;
  // Taken out first because a hook may run a build of its own, which fills and empties
  // pendingWake_ again while this loop is still going.
  std::swap(wake, pendingWake_);
  for (Behaviour* b : wake) {
    // Cleared one at a time, so behaviourActivation() ignores the behaviours further down the list
    // until their turn comes.
    b->awaitingWake_ = false;
    if (!b->detached_) this->wake(*b);
  }
}

void World::behaviourAttached(Behaviour& b) {
  behaviours_.push_back(&b);
  for (StepList* list : {&frameSteps_, &afterUpdates_, &physicsSteps_}) list->behaviours.push_back(&b);
  if (buildDepth_ > 0) {
    b.awaitingWake_ = true;
    pendingWake_.push_back(&b);
  } else {
    wake(b);
  }
}

void World::wake(Behaviour& b) {
  if (b.gameObject().activeInScene()) behaviourActivation(b, true);
}

// Brings the hooks in line with the present state and may be called repeatedly: created_ lets
// onCreated() run once, and enabledHookCalled_ makes onEnabled() and onDisabled() alternate.
void World::behaviourActivation(Behaviour& b, bool active) {
  if (b.awaitingWake_ || b.detached_) return;
  if (active) {
    if (!b.created_) {
      b.created_ = true;
      b.onCreated();
    }
    // Checked afresh because onCreated() may have disabled the behaviour or hidden its object.
    if (b.enabled_ && !b.enabledHookCalled_ && b.gameObject().activeInScene()) {
      b.enabledHookCalled_ = true;
      b.onEnabled();
      // A behaviour switched off and on before its start is queued twice; runPendingStarts() skips
      // the second entry through started_.
      if (!b.started_) pendingStart_.push_back(&b);
    }
  } else {
    if (b.enabledHookCalled_) {
      b.enabledHookCalled_ = false;
      b.onDisabled();
    }
    // Disabling just the behaviour leaves its sequences running; they stop when the object itself
    // is inactive.
    if (!b.gameObject().activeInScene()) scheduler_.stopSequences(b);
  }
}

void World::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyPending_) return;
  if (delaySeconds > 0.0f) {
    // The delay is in scaled time: 2 seconds asked for at game time 10 falls due at 12, and does
    // not come nearer while the time scale is 0.
    delayedDestroys_.emplace_back(time_.gameTime + delaySeconds, ObjRef(object));
    return;
  }
  object.destroyPending_ = true;
  object.transform_.treeChanged();  // the tree's walkers skip it from now on
  destroyQueue_.push_back(&object);
}

void World::surviveSceneLoads(GameObject& object) {
  // The mark goes on the root because changeScene() looks only at roots, and the whole tree stays
  // or goes with its root.
  object.transform().root()->gameObject().survivesSceneLoad_ = true;
}

GameObject* World::findWithTag(std::string_view tag) const {
  if (tag == kDefaultTag) {
    for (const auto& o : objects_)
      if (!o->destroyPending_ && o->tag_ == tag && o->activeInScene()) return o.get();
    return nullptr;
  }
  // A tag without an entry has no objects at all, since untag() drops a list once it is empty.
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyPending_ && o->activeInScene()) return o;
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (tag == kDefaultTag) {
    for (const auto& o : objects_)
      if (!o->destroyPending_ && o->tag_ == tag && o->activeInScene()) out.push_back(o.get());
    return out;
  }
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (GameObject* o : it->second)
    if (!o->destroyPending_ && o->activeInScene()) out.push_back(o);
  return out;
}

GameObject* World::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->name_ == name && o->activeInScene()) return o.get();
  return nullptr;
}

void World::processDelayedDestroys() {
  std::vector<ObjRef> due;
  // Entries are only collected here and destroyed after the erase. frame() calls this just before
  // flushDestroyed(), so an object that falls due is torn down in the same frame.
  std::erase_if(delayedDestroys_, [&](const auto& d) {
    if (!d.second) return true;
    if (d.first > time_.gameTime) return false;
    due.push_back(d.second);
    return true;
  });
  for (ObjRef& r : due)
    if (GameObject* o = r.get()) destroy(*o);
}

void World::destroyNow(GameObject& object) {
  // An object can be reached twice, once through its parent and once from the queue; the second
  // visit does nothing.
  if (object.tornDown_) return;
  object.tornDown_ = true;
  tornDown_.push_back(&object);
  freeDue_ = true;
  // A copy, because detach calls further down may change the child list during the walk. Children
  // are torn down before the object's own components.
  const std::vector<Transform*> children = object.transform_.children();
  for (Transform* c : children) destroyNow(c->gameObject());
  // Children reached through the parent were never queued, so this is where they get the flag by
  // which freeDestroyed() erases them.
  object.destroyPending_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->onDetach();
}

void World::flushDestroyed() {
  // Hooks may destroy more objects: keep going until the queue stays empty.
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> queue;
    std::swap(queue, destroyQueue_);
    for (GameObject* o : queue) destroyNow(*o);
    // A hook may have put a new child under an object that is going: it goes too.
    if (destroyQueue_.empty()) destroyLateChildren();
  }
  // A scene loaded at once from inside a hook: the dispatch still walks the
  // behaviours, so their memory goes at the end of the frame.
  if (dispatchDepth_ == 0) freeDestroyed();
}

void World::destroyLateChildren() {
  // Only torn-down objects can have such children: their own went with them. Destroyed
  // in creation order, as a walk over every object would find them.
  std::vector<GameObject*> late;
  for (GameObject* o : tornDown_)
    for (Transform* c : o->transform_.children())
      if (!c->owner_.destroyPending_) late.push_back(&c->owner_);
  std::sort(late.begin(), late.end(),
            [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
  // This refills the queue, so the loop in flushDestroyed() goes round again until no late child
  // turns up.
  for (GameObject* o : late) destroy(*o);
}

void World::freeDestroyed() {
  if (!freeDue_) return;
  freeDue_ = false;
  // Every object waiting to be freed was torn down: the queue is empty.
  for (GameObject* o : tornDown_) {
    // Only a surviving parent needs its child list mended; a parent that is going too is erased
    // along with its list.
    if (Transform* p = o->transform_.parent_; p && !p->owner_.destroyPending_) p->detachChild(&o->transform_);
    if (o->tag_ != kDefaultTag) untag(*o, o->tag_);
  }
  tornDown_.clear();
  // The lists of plain pointers are cleaned before objects_ is, since their tests read the
  // behaviours and objects that the erase below frees.
  std::erase_if(behaviours_, [](Behaviour* b) { return b->detached_; });
  for (StepList* list : {&frameSteps_, &afterUpdates_, &physicsSteps_})
    std::erase_if(list->behaviours, [](Behaviour* b) { return b->detached_; });
  std::erase_if(pendingStart_, [](Behaviour* b) { return b->detached_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
  scheduler_.dropDead();
  for (Subsystem* s : subsystems_) s->afterDestruction(*this);
}

// ---------------------------------------------------------------- scenes

void World::addScene(std::string name, SceneBuilder builder) {
  scenes_.emplace_back(std::move(name), std::move(builder));
}

bool World::hasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

// An unknown name changes nothing, and a later request replaces an earlier one that is still
// pending. If two scenes share a name, the one added last is taken.
void World::loadScene(std::string_view name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].first == name) pendingScene_ = static_cast<int>(i);
}

void World::loadScene(int buildIndex) {
  if (buildIndex >= 0 && buildIndex < static_cast<int>(scenes_.size())) pendingScene_ = buildIndex;
}

void World::loadSceneNow(std::string_view name) {
  loadScene(name);
  if (pendingScene_ >= 0) changeScene();
}

void World::loadSceneNow(int buildIndex) {
  loadScene(buildIndex);
  if (pendingScene_ >= 0) changeScene();
}

int World::addSceneListener(SceneListener listener) {
  sceneListeners_.emplace_back(nextSceneListener_, std::move(listener));
  return nextSceneListener_++;
}

void World::removeSceneListener(int id) {
  std::erase_if(sceneListeners_, [id](const auto& l) { return l.first == id; });
}

void World::changeScene() {
  // Cleared at the start, so a scene requested by a hook, a listener or the builder during the
  // change is kept as a new request.
  const int index = std::exchange(pendingScene_, -1);
  for (auto& o : objects_)
    if (!o->destroyPending_ && !o->survivesSceneLoad_ && !o->transform_.parent_) destroy(*o);
  flushDestroyed();
  sceneIndex_ = index;
  sceneName_ = scenes_[index].first;
  // Walks a copy, so a listener may add or remove listeners, itself included.
  for (const auto& [id, listener] : std::vector(sceneListeners_)) listener(sceneName_);
  build([&] { scenes_[index].second(*this); });
}

// ---------------------------------------------------------------- time and frame

void World::setTimeScale(float scale) {
  // A negative scale becomes 0, and NaN or infinity becomes 1, which keeps the clocks finite and
  // never running backwards.
  time_.timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void World::removeSubsystem(Subsystem& s) {
  subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), &s), subsystems_.end());
}

void World::runPendingStarts() {
  std::vector<Behaviour*> starting;
  // Behaviours enabled by a start hook go into the emptied queue and wait for the next call;
  // frame() makes two.
  std::swap(starting, pendingStart_);
  ++dispatchDepth_;
  for (Behaviour* b : starting) {
    if (b->detached_ || b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // re-queued when it is enabled again
    b->started_ = true;
    b->onStarted();
  }
  --dispatchDepth_;
}

void World::forEachBehaviour(StepList& list, void (Behaviour::*hook)()) {
  if (list.emptyFound && list.walking == 0) {
    // Entries are removed only when no walk of this list is under way, because a removal would
    // shift the indices an outer walk is using.
    std::erase_if(list.behaviours, [&](Behaviour* b) { return (b->emptySteps_ & list.step) != 0; });
    list.emptyFound = false;
  }
  if constexpr (kValidate) {
    if (list.walking == 0) validateStepList(list);
  }
  ++dispatchDepth_;
  ++list.walking;
  const size_t count = list.behaviours.size();  // behaviours created meanwhile wait for the next frame
  // Goes by index because a hook may attach behaviours, and the growing vector may then move its
  // storage.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list.behaviours[i];
    // isActiveAndEnabled(), spelled out: this loop runs over every behaviour each frame.
    if (!b->started_ || !b->enabled_ || b->detached_ || !b->gameObject().activeInScene()) continue;
    (b->*hook)();
    // Freed only once no walk is under way, so the behaviour is still there to ask.
    if (b->emptySteps_ & list.step) list.emptyFound = true;
  }
  --list.walking;
  --dispatchDepth_;
}

void World::validateStepList(const StepList& list) const {
  // Both lists are in creation order and lose their dead entries together, so one
  // walk along the live behaviours finds every entry of the step list in turn.
  size_t live = 0;
  // With live behaviours A, B, C and a step list A, C, the walk matches A, passes B only if its
  // step is known to be empty, then matches C. A list C, A fails at A, as the walk is already past
  // the end.
  for (const Behaviour* b : list.behaviours) {
    while (live < behaviours_.size() && behaviours_[live] != b) {
      RF_ASSERT(behaviours_[live]->emptySteps_ & list.step,
                "a live behaviour with its own step is missing from the step list");
      ++live;
    }
    RF_ASSERT(live < behaviours_.size(),
              "a step list holds a behaviour that is not live, twice, or out of order");
    ++live;
  }
  for (; live < behaviours_.size(); ++live)
    RF_ASSERT(behaviours_[live]->emptySteps_ & list.step,
              "a live behaviour with its own step is missing from the step list");
}

void World::physicsSteps() {
  if (time_.timeScale <= 0.0f) return;
  constexpr double step = Time::kPhysicsStep;
  // With physics time 0 and game time 0.05 this runs two steps, to 0.02 and 0.04, and the
  // remaining 0.01 carries over to the next frame. The small tolerance keeps a step from slipping
  // a frame when rounding leaves the sum just short.
  while (time_.physicsTime + step <= time_.gameTime + 1e-7) {
    time_.physicsTime += step;
    time_.inPhysicsStep = true;
    forEachBehaviour(physicsSteps_, &Behaviour::onPhysicsStep);
    for (Subsystem* s : subsystems_) s->physicsStep(*this);
    time_.inPhysicsStep = false;
  }
}

void World::frame(float unscaledSeconds) {
  // NaN, infinite and negative times count as 0. A 2 second stall counts as a third of a second,
  // which at time scale 1 means at most 17 physics steps.
  const float dt =
      std::clamp(std::isfinite(unscaledSeconds) ? unscaledSeconds : 0.0f, 0.0f, Time::kMaxFrameTime);
  time_.unscaledFrameTime = dt;
  time_.frameTime = dt * time_.timeScale;
  time_.realTime += dt;
  time_.gameTime += time_.frameTime;
  // While paused, physics time catches up with game time, so a leftover part of a step is dropped
  // and the first step after the pause comes a full 0.02 scaled seconds later.
  if (time_.timeScale <= 0.0f) time_.physicsTime = time_.gameTime;
  inFrame_ = true;

  runPendingStarts();
  for (Subsystem* s : subsystems_) s->processInput(*this);
  physicsSteps();
  runPendingStarts();
  forEachBehaviour(frameSteps_, &Behaviour::onFrameStep);
  for (Subsystem* s : subsystems_) s->afterFrameSteps(*this);
  // Raised by hand because the scheduler runs game code outside forEachBehaviour(); a scene loaded
  // from a timed call must not free behaviours still in use.
  ++dispatchDepth_;
  scheduler_.runDue(time_);
  --dispatchDepth_;
  forEachBehaviour(afterUpdates_, &Behaviour::onAfterUpdate);
  processDelayedDestroys();
  flushDestroyed();
  // Comes after the flush and outside all dispatch, so the old scene's memory is freed before the
  // new scene is built.
  if (pendingScene_ >= 0) changeScene();
  ++time_.frameCount;
  inFrame_ = false;
}

}  // namespace rf
