/*
 * Builds a JSON snapshot of a world and turns it into text or a file. writeStateDump calls
 * stateDump, which fills one section after another, and passes the result through dumpText.
 * Statics and behaviour fields are read by a visitor that writes into a JSON object it holds by
 * reference, so that object must outlive the visitor. Floats share one path that shortens them and
 * turns non-finite values into null. Where a service is absent its key is still written, with an
 * empty or zero value.
 */
#include "engine/automation/StateDump.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engine/automation/Fields.hpp"
#include "engine/automation/Services.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

// to_chars on a float gives the fewest digits that identify it, and parsing those digits as a
// double gives the double nearest to that decimal. No terminator is written, so the end pointer
// bounds the parse.
double shortestFloat(float value) {
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  double d = 0.0;
  std::from_chars(buf, end, d);
  return d;  // a non-finite value fails to parse back and is written as null below
}

// Finiteness is tested first because JSON has no literal for infinity or NaN.
DumpJson dumpNumber(float v) { return std::isfinite(v) ? DumpJson(shortestFloat(v)) : DumpJson(nullptr); }

DumpJson dumpVec3(Vec3 v) { return DumpJson::array({dumpNumber(v.x), dumpNumber(v.y), dumpNumber(v.z)}); }

namespace {

DumpJson number(float v) { return dumpNumber(v); }
DumpJson vec3(Vec3 v) { return dumpVec3(v); }

// Writes every field it visits into one JSON object, in visiting order.
class JsonWriter : public FieldVisitor {
 public:
  // Keeps a reference, so the caller reads the visited fields from its own object afterwards.
  explicit JsonWriter(DumpJson& out) : out_(out) {}
  void field(std::string_view n, int& v) override { put(n, v); }
  void field(std::string_view n, float& v) override { put(n, number(v)); }
  void field(std::string_view n, bool& v) override { put(n, v); }
  void field(std::string_view n, std::string& v) override { put(n, v); }
  void field(std::string_view n, Vec3& v) override { put(n, vec3(v)); }
  // Rotations read as Euler angles in degrees, like the transforms show them.
  void field(std::string_view n, Quat& v) override { put(n, vec3(eulerFromQuat(v))); }
  void field(std::string_view n, std::vector<float>& v) override {
    DumpJson a = DumpJson::array();
    for (float f : v) a.push_back(number(f));
    put(n, std::move(a));
  }
  void field(std::string_view n, std::vector<int>& v) override { put(n, v); }
  void reference(std::string_view n, GameObject* o) override { put(n, describeObject(o)); }
  void references(std::string_view n, const std::vector<GameObject*>& objects) override {
    DumpJson a = DumpJson::array();
    for (GameObject* o : objects) a.push_back(describeObject(o));
    put(n, std::move(a));
  }

 private:
  // A name visited twice leaves one entry with the later value.
  void put(std::string_view name, DumpJson value) { out_[std::string(name)] = std::move(value); }
  DumpJson& out_;
};

DumpJson prefsSection(const World& world) {
  DumpJson out = DumpJson::object();
  // A world without a preference store gives an empty object, not null.
  const PrefStore* prefs = world.service<PrefStore>();
  if (!prefs) return out;
  for (const auto& e : prefs->entries()) {
    // The last branch relies on a string being the one remaining alternative; std::get throws for
    // anything else.
    if (auto* i = std::get_if<int32_t>(&e.value))
      out[e.key] = *i;
    else if (auto* f = std::get_if<float>(&e.value))
      out[e.key] = number(*f);
    else
      out[e.key] = std::get<std::string>(e.value);
  }
  return out;
}

// Sorted by name, so the order does not depend on the order of registration.
DumpJson staticsSection() {
  DumpJson all = DumpJson::object();
  JsonWriter writer(all);
  StaticState::visit(writer);
  // The visitor fills its object in visiting order, so the entries pass through a sorted map and
  // are inserted again by name.
  std::map<std::string, DumpJson> sorted;
  for (auto& item : all.items()) sorted.emplace(item.key(), item.value());
  DumpJson out = DumpJson::object();
  for (auto& [name, value] : sorted) out[name] = std::move(value);
  return out;
}

DumpJson objectsSection(const World& world) {
  // Collects distinct names first: two active objects with the same behaviour type give one entry.
  // The set is ordered, so the section does not depend on the order of the objects.
  std::set<std::string, std::less<>> types;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || !object->activeInScene()) continue;
    for (const auto& c : object->components()) {
      // A behaviour without a type name cannot be named by a script either.
      if (dynamic_cast<Behaviour*>(c.get()) && c->typeName() != "Component")
        types.insert(std::string(c->typeName()));
    }
  }
  DumpJson out = DumpJson::object();
  for (const std::string& type : types) {
    Behaviour* b = findRunning(world, type);
    DumpJson fields = DumpJson::object();
    JsonWriter writer(fields);
    b->reflect(writer);
    // A type whose reflect visits nothing is left out.
    if (!fields.empty()) out[type] = std::move(fields);
  }
  return out;
}

}  // namespace

DumpJson describeObject(const GameObject* o) {
  if (!o) return nullptr;
  DumpJson j = DumpJson::object();
  j["active"] = o->activeSelf();
  // Objects with a RectTransform get no position entry.
  if (!o->get<RectTransform>()) j["position"] = vec3(o->transform().position());
  if (auto* t = o->get<Text>()) j["text"] = t->text;
  if (auto* i = o->get<Image>()) j["fill"] = number(i->fillAmount());
  if (auto* s = o->get<Slider>()) j["value"] = number(s->value());
  // Slider and Scrollbar share the key "value"; on an object with both, the scrollbar's value is
  // kept.
  if (auto* s = o->get<Scrollbar>()) j["value"] = number(s->value());
  if (auto* b = o->get<Button>()) j["interactable"] = b->interactable;
  return j;
}

DumpJson stateDump(const World& world, const DumpSections& gameSections) {
  DumpJson d = DumpJson::object();
  d["scene"] = world.sceneName();
  d["timeScale"] = number(world.timeScale());
  d["frame"] = world.time().frameCount;
  d["prefs"] = prefsSection(world);
  d["statics"] = staticsSection();
  d["objects"] = objectsSection(world);
  // Runs after the engine's first sections and before the rest, so a game section named "events"
  // or "log" is overwritten below.
  if (gameSections) gameSections(d);
  const auto* events = world.service<EventLog>();
  d["events"] = events ? events->events : std::vector<std::string>{};
  // dynamic_cast of a null pointer gives null, so a missing platform and one that is not headless
  // both lead to the empty values.
  const auto* headless = dynamic_cast<const HeadlessPlatform*>(world.service<Platform>());
  d["urls"] = headless ? headless->urls : std::vector<std::string>{};
  d["shares"] = headless ? headless->shares : std::vector<std::string>{};
  d["vibrations"] = headless ? headless->vibrations : 0;
  const auto* log = world.service<DiagnosticLog>();
  d["log"] = log ? log->lines : std::vector<std::string>{};
  return d;
}

std::string dumpText(const DumpJson& dump) {
  // Text typed by a player need not be valid UTF-8: replace rather than fail.
  return dump.dump(2, ' ', false, DumpJson::error_handler_t::replace) + "\n";
}

// The file is opened before the dump is built, so a path that cannot be opened costs no work. An
// existing file is emptied at that point; missing directories are not created.
bool writeStateDump(const World& world, const std::string& path, const DumpSections& gameSections) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << dumpText(stateDump(world, gameSections));
  // Writes are buffered, so an error such as a full disk may only show once the buffer is flushed.
  return static_cast<bool>(out.flush());
}

}  // namespace rf
