// The notice that progress cannot be saved follows the store from frame to
// frame, in every scene, above every page.
#include <gtest/gtest.h>

#include "app/App.hpp"
#include "app/Launch.hpp"
#include "engine/prefs/MemoryPrefStore.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {
namespace {

// A memory store whose disk can be made to fail.
class FlakyStore : public MemoryPrefStore {
 public:
  bool failing = false;
  bool savingFails() const override { return failing; }
};

GameObject* find(World& w, const std::string& name) {
  for (const auto& o : w.objects())
    if (o->name() == name) return o.get();
  return nullptr;
}

TEST(SaveNotice, ShowsWhileSavingFailsAndAcrossSceneLoads) {
  auto owned = std::make_unique<FlakyStore>();
  FlakyStore* store = owned.get();
  App app(1, std::move(owned), std::make_unique<HeadlessPlatform>(), Config());
  Options race;
  race.race = RaceChoice{0, 0, 1, 0};
  ASSERT_EQ(startScene(app, race), "");
  app.step(1.0f / 60);
  GameObject* notice = find(app.world, "SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeInScene());
  store->failing = true;
  app.step(1.0f / 60);
  EXPECT_TRUE(notice->activeInScene());
  app.world.loadScene("MainMenu");
  for (int i = 0; i < 3; ++i) app.step(1.0f / 60);
  ASSERT_EQ(find(app.world, "SaveNotice"), notice) << "the notice did not outlive the scene load";
  EXPECT_TRUE(notice->activeInScene());
  store->failing = false;
  app.step(1.0f / 60);
  EXPECT_FALSE(notice->activeInScene());
  EXPECT_FALSE(notice->get<Image>()->raycastTarget) << "it must not take presses meant for the page below";
}

}  // namespace
}  // namespace rf
