// A draw order that passes over trees it found without a canvas must still
// find the UI that a change brings into such a tree.
#include <functional>
#include <string>

#include "UiFixture.hpp"
#include "engine/ui/DrawOrder.hpp"

namespace rf::test {
namespace {

std::vector<const GameObject*> objectsOf(const std::vector<UiElement>& order) {
  std::vector<const GameObject*> out;
  for (const UiElement& e : order) out.push_back(e.object);
  return out;
}

class RememberedTrees;
struct TreeChange {
  const char* name;
  std::function<void(RememberedTrees&)> make;
};

class RememberedTrees : public UiFixture, public ::testing::WithParamInterface<TreeChange> {
 public:
  using UiFixture::canvas;  // for the changes below
  using UiFixture::world;
  RememberedTrees() {
    scene = &world.create("Scene");
    car = &world.create("Car", scene);
    world.create("Wheel", car);
    hidden = &world.create("Sign", scene);
    hidden->setActive(false);
    GameObject& label = world.create("Label", hidden);
    label.add<Canvas>();
    label.add<RectTransform>();
    makeButton(*canvas, "Play", {100, 100, 200, 80});
  }
  // The remembered order, checked against a fresh walk of the whole world.
  void expectSameOrder() {
    const auto remembered = uiDrawOrder(world, &trees);
    EXPECT_EQ(objectsOf(remembered), objectsOf(uiDrawOrder(world)));
    EXPECT_EQ(objectsOf(inputOrder(world, &trees)), objectsOf(inputOrder(world)));
  }

  UiTrees trees;
  GameObject *scene = nullptr, *car = nullptr, *hidden = nullptr;
};

TEST_P(RememberedTrees, FindTheUiAChangeBringsIntoATreeWalkedBare) {
  expectSameOrder();  // the scene's tree is walked and remembered bare
  GetParam().make(*this);
  expectSameOrder();
}

INSTANTIATE_TEST_SUITE_P(
    Ui, RememberedTrees,
    ::testing::Values(TreeChange{"Nothing", [](RememberedTrees&) {}},
                      TreeChange{"CanvasChildMadeDeepInTheTree",
                                 [](RememberedTrees& t) {
                                   GameObject& c = t.world.create("Tag", t.car->child(0));
                                   c.add<Canvas>();
                                   c.add<RectTransform>();
                                 }},
                      TreeChange{"CanvasGivenToAnObjectOfTheTree",
                                 [](RememberedTrees& t) {
                                   t.car->add<RectTransform>();
                                   t.car->add<Canvas>();
                                 }},
                      TreeChange{"HiddenCanvasShown", [](RememberedTrees& t) { t.hidden->setActive(true); }},
                      TreeChange{"CanvasTreeMovedUnderIt",
                                 [](RememberedTrees& t) { t.canvas->setParent(t.car); }},
                      TreeChange{"UiChildMovedOutToStandAlone",
                                 [](RememberedTrees& t) {
                                   t.hidden->setActive(true);
                                   t.hidden->child(0)->setParent(nullptr);
                                 }}),
    [](const ::testing::TestParamInfo<TreeChange>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::test
