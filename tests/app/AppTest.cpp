// The application object: its services, the frame step, fresh statics per run,
// and the start scene with the race hand-over.
#include <gtest/gtest.h>

#include "app/App.hpp"
#include "app/Launch.hpp"
#include "engine/core/StaticState.hpp"

namespace rf {
namespace {

// Counts the end-of-frame commits a memory store receives.
class CountingStore : public PrefStore {
 public:
  // The counter belongs to the test, so it can still be read after the app has destroyed this
  // store.
  explicit CountingStore(int& commits) : commits_(commits) {}
  int32_t getInt(std::string_view k, int32_t f) const override { return inner_->getInt(k, f); }
  float getFloat(std::string_view k, float f) const override { return inner_->getFloat(k, f); }
  std::string getString(std::string_view k, std::string_view f) const override {
    return inner_->getString(k, f);
  }
  bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
  void setInt(std::string_view k, int32_t v) override { inner_->setInt(k, v); }
  void setFloat(std::string_view k, float v) override { inner_->setFloat(k, v); }
  void setString(std::string_view k, std::string_view v) override { inner_->setString(k, v); }
  std::vector<Entry> entries() const override { return inner_->entries(); }
  // Only counted, not passed on: the inner store's values are read back without it.
  void commit() override { ++commits_; }

 private:
  std::unique_ptr<PrefStore> inner_ = makeMemoryPrefStore();
  int& commits_;
};

// The default argument is evaluated on each call, so every app gets its own empty memory store and
// no test sees another's preferences.
std::unique_ptr<App> makeApp(std::unique_ptr<PrefStore> prefs = makeMemoryPrefStore()) {
  return std::make_unique<App>(1, std::move(prefs), std::make_unique<HeadlessPlatform>(), Config());
}

int gLevelNumber = 0, gDisplayCar = 0;

// Puts the two globals under the names through which the race hand-over sets them, so the tests
// can check it without the menu.
void registerMenuStatics() {
  StaticState::add("Mainmenu.lvlnumber", gLevelNumber);
  StaticState::add("Mainmenu.OnDisplayCar", gDisplayCar);
}

// Compares addresses, so a service that was a copy of the app's part would fail here.
TEST(App, ProvidesEveryPartAsAWorldService) {
  auto app = makeApp();
  World& w = app->world;
  EXPECT_EQ(w.service<App>(), app.get());
  EXPECT_EQ(w.service<PrefStore>(), app->prefs.get());
  EXPECT_EQ(w.service<Platform>(), app->platform.get());
  EXPECT_EQ(w.service<Config>(), &app->config);
  EXPECT_EQ(w.service<RenderSettings>(), &app->render);
  EXPECT_EQ(w.service<PhysicsWorld>(), &app->physics);
  EXPECT_EQ(w.service<UiSystem>(), &app->ui);
  EXPECT_EQ(w.service<AudioSystem>(), &app->audio);
  EXPECT_EQ(w.service<EventLog>(), &app->events);
  EXPECT_EQ(w.service<DiagnosticLog>(), &app->diagnostics);
  EXPECT_TRUE(w.hasScene("MainMenu"));
  EXPECT_TRUE(w.hasScene("GPC"));
}

// The first app is destroyed before the second is built, as between two runs. The test asks only
// that 12 is back to 0 by then, not which of the two steps resets it.
TEST(App, ANewRunStartsWithFreshStatics) {
  auto first = makeApp();
  registerMenuStatics();
  gLevelNumber = 12;
  first.reset();
  auto second = makeApp();
  EXPECT_EQ(gLevelNumber, 0);
}

TEST(App, StepRunsAFrameCommitsAndMovesTheClockOn) {
  int commits = 0;
  auto app = makeApp(std::make_unique<CountingStore>(commits));
  // Borrowed from the app, so it must not be used after app.reset() below.
  auto* platform = static_cast<HeadlessPlatform*>(app->platform.get());
  // One second before midnight on the first of the month: two steps of 0.5 s bring the clock to
  // 00:00:00 on the 2nd, which shows that seconds, hours and the day all carry over.
  platform->setClock({2026, 3, 1, 23, 59, 59});
  app->step(0.5f);
  app->step(0.5f);
  EXPECT_EQ(app->world.time().frameCount, 2u);
  EXPECT_EQ(commits, 2);
  const LocalDateTime now = platform->localNow();
  EXPECT_EQ(now.day, 2);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.second, 0);
  app.reset();
  EXPECT_EQ(commits, 3);  // and once more at exit
}

TEST(App, SetPlatformReplacesTheService) {
  auto app = makeApp();
  auto replacement = std::make_unique<HeadlessPlatform>();
  // Taken before the move, which leaves replacement empty.
  Platform* raw = replacement.get();
  app->setPlatform(std::move(replacement));
  EXPECT_EQ(app->world.service<Platform>(), raw);
}

TEST(StartScene, ARaceHandsOverTheMenuSelection) {
  auto app = makeApp();
  registerMenuStatics();
  Options o;
  // Mode 1 (fuel), environment 2 (city), level number 12 and car 4. The four values differ, so a
  // mix-up between any two of them shows.
  o.race = RaceChoice{1, 2, 12, 4};
  o.scene = "MainMenu";  // a race wins over --scene
  // An empty string means success; otherwise the result is the error text.
  ASSERT_EQ(startScene(*app, o), "");
  EXPECT_EQ(app->world.sceneName(), "GPC");
  // Reading with -1 as the fallback tells a key that was never written from a stored 0.
  EXPECT_EQ(app->prefs->getInt("Mode", -1), 1);
  EXPECT_EQ(app->prefs->getInt("Env", -1), 2);
  EXPECT_EQ(gLevelNumber, 12);
  EXPECT_EQ(gDisplayCar, 4);
}

TEST(StartScene, NamedSceneOrTheFirstOne) {
  auto app = makeApp();
  // The probe object proves that the scene's builder ran, not just that the scene name changed.
  app->world.addScene("Test", [](World& w) { w.create("probe"); });
  Options named;
  named.scene = "Test";
  ASSERT_EQ(startScene(*app, named), "");
  EXPECT_EQ(app->world.sceneName(), "Test");
  EXPECT_NE(app->world.find("probe"), nullptr);

  // With neither a race nor a scene name in the options, the start falls to scene index 0.
  auto fresh = makeApp();
  ASSERT_EQ(startScene(*fresh, Options()), "");
  EXPECT_EQ(fresh->world.sceneIndex(), 0);

  Options missing;
  // An unknown name comes back as a message that names the flag and the value.
  missing.scene = "Nowhere";
  EXPECT_EQ(startScene(*fresh, missing), "--scene: no scene named 'Nowhere'");
}

}  // namespace
}  // namespace rf
