#include "game/frontend/loader.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

constexpr int kFallbackRefreshRate = 60;  // a display that reports no rate

void setActive(const ObjRef& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

loader::loader() {
  expose("SetQuality", [this] { SetQuality(); });
  expose("Readpolicy", [this] { Readpolicy(); });
  expose("Acceptit", [this] { Acceptit(); });
  expose("loadmainmenu", [this] { loadmainmenu(); });
}

// The bands leave the exact sizes 1024, 2048 and 3072 MB unclassed; each
// joins the band it tops (1024 MB is class 1), the way a machine sold with
// that much memory is graded with the smaller ones.
loader::MemoryClass loader::classify(int memoryMB) {
  if (memoryMB > 3072) return {4, 1};
  if (memoryMB > 2048) return {3, 1};
  if (memoryMB > 1024) return {2, 1};
  if (memoryMB > 512) return {1, 2};
  return {0, 2};
}

void loader::onCreated() { SetQuality(); }

void loader::SetQuality() {
  Platform* platform = world().service<Platform>();
  const MemoryClass c = classify(platform ? platform->systemMemoryMB() : 0);
  if (platform) platform->setTextureQuality(c.textureLimit);
  writePref(world(), keys::RAMValue, c.ramValue);
}

void loader::onStarted() {
  if (readPref(world(), keys::firstopen) != 0) {
    setActive(loadingpanel, true);
    invoke("loadmainmenu", kLoadSeconds);
  } else {
    setActive(privacypanel, true);
  }
  if (Platform* platform = world().service<Platform>()) {
    const int rate = platform->refreshRate();
    platform->setTargetFrameRate(rate > 0 ? rate : kFallbackRefreshRate);
  }
}

void loader::Readpolicy() {
  if (Platform* platform = world().service<Platform>()) platform->openUrl(privacyPolicyUrl);
}

void loader::Acceptit() {
  // A second press while the load is already scheduled changes nothing.
  if (isInvoking("loadmainmenu")) return;
  setActive(privacypanel, false);
  setActive(loadingpanel, true);
  writePref(world(), keys::firstopen, 1);
  invoke("loadmainmenu", kLoadSeconds);
}

void loader::loadmainmenu() { world().loadScene("MainMenu"); }

void loader::reflect(FieldVisitor& v) {
  reflectRef(v, "loadingpanel", loadingpanel);
  reflectRef(v, "privacypanel", privacypanel);
  v.field("privacyPolicyUrl", privacyPolicyUrl);
}

}  // namespace rf
