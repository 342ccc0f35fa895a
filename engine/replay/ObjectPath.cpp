/*
 * Turns an object into a text path and back by walking the parent chain up and the child lists
 * down. Both directions number equal names over the same lists, live objects in the world's or the
 * parent's order, so a path holds only while that order and the set of live siblings match.
 */
#include "engine/replay/ObjectPath.hpp"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace rf {

namespace {

std::vector<GameObject*> roots(const World& world) {
  std::vector<GameObject*> out;
  for (const auto& o : world.objects())
    if (!o->isDestroyed() && !o->parent()) out.push_back(o.get());
  return out;
}

// Destroyed objects are skipped here just as in findByPath; counting them on one side only would
// shift the places.
std::vector<GameObject*> siblingsOf(const GameObject& object, const World& world) {
  if (const GameObject* parent = object.parent()) {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (GameObject* c = parent->child(i); !c->isDestroyed()) out.push_back(c);
    return out;
  }
  return roots(world);
}

std::string segment(const GameObject& object) {
  int place = 0;
  for (const GameObject* s : siblingsOf(object, object.world())) {
    if (s == &object) break;
    if (s->name() == object.name()) ++place;
  }
  // A name that itself holds '~' gets its place even when it is first: "Door~2" is written
  // "Door~2~0", so `pick` cannot take the 2 for a place.
  const bool plain = place == 0 && object.name().find('~') == std::string::npos;
  return plain ? object.name() : object.name() + "~" + std::to_string(place);
}

GameObject* pick(const std::vector<GameObject*>& candidates, std::string_view seg) {
  std::string_view name = seg;
  int place = 0;
  if (const size_t tilde = seg.rfind('~'); tilde != std::string_view::npos) {
    const std::string_view digits = seg.substr(tilde + 1);
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Unless everything after the last '~' is a number, the whole segment is the name.
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
      name = seg.substr(0, tilde);
      place = n;
    }
  }
  // The place counts down only on a name match, so "Button~1" passes over one Button and returns
  // the next.
  for (GameObject* c : candidates)
    if (c->name() == name && place-- == 0) return c;
  return nullptr;
}

}  // namespace

std::string objectPath(const GameObject& object) {
  std::string path = segment(object);
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = segment(*p) + "/" + path;
  return path;
}

GameObject* findByPath(const World& world, std::string_view path) {
  GameObject* at = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    // On the last segment `slash` is npos, and substr cuts the oversized length at the end of the
    // path.
    const std::string_view seg = path.substr(start, slash - start);
    std::vector<GameObject*> candidates;
    if (!at) {
      candidates = roots(world);
    } else {
      for (size_t i = 0; i < at->childCount(); ++i)
        if (GameObject* c = at->child(i); !c->isDestroyed()) candidates.push_back(c);
    }
    at = pick(candidates, seg);
    if (!at || slash == std::string_view::npos) return at;
    start = slash + 1;
  }
  return nullptr;
}

}  // namespace rf
