// A draw order that passes over trees it found without a canvas must still
// find the UI that a change brings into such a tree.
#include <functional>
#include <string>

#include "UiFixture.hpp"
#include "engine/ui/DrawOrder.hpp"

namespace rf::test {
namespace {

// Keeps just the objects, so two orders are equal when they name the same objects in the same
// sequence.
std::vector<const GameObject*> objectsOf(const std::vector<UiElement>& order) {
  std::vector<const GameObject*> out;
  for (const UiElement& e : order) out.push_back(e.object);
  return out;
}

// Declared ahead because TreeChange takes the fixture in its function, while the fixture takes
// TreeChange as its parameter type.
class RememberedTrees;
struct TreeChange {
  const char* name;
  std::function<void(RememberedTrees&)> make;
};

class RememberedTrees : public UiFixture, public ::testing::WithParamInterface<TreeChange> {
 public:
  using UiFixture::canvas;  // for the changes below
  using UiFixture::world;
  // Builds two trees: the canvas with a button, and a scene whose only canvas, Label, lies under
  // the inactive Sign. The scene therefore shows no UI until a change brings some in.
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
    // Passing the trees lets this walk use what earlier calls remembered; the calls without them
    // serve as the reference. Drawing and input orders share the same memory, so both are checked.
    const auto remembered = uiDrawOrder(world, &trees);
    EXPECT_EQ(objectsOf(remembered), objectsOf(uiDrawOrder(world)));
    EXPECT_EQ(objectsOf(inputOrder(world, &trees)), objectsOf(inputOrder(world)));
  }

  // Has to outlive each single check, since what the first one remembers is what the second puts
  // to the test.
  UiTrees trees;
  GameObject *scene = nullptr, *car = nullptr, *hidden = nullptr;
};

TEST_P(RememberedTrees, FindTheUiAChangeBringsIntoATreeWalkedBare) {
  expectSameOrder();  // the scene's tree is walked and remembered bare
  // Must come between the two checks: made before the first, the change would already be there
  // when the tree is first walked.
  GetParam().make(*this);
  expectSameOrder();
}

// Each change's name becomes part of its test's name, where GoogleTest accepts only letters,
// digits and underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(
    Ui, RememberedTrees,
    ::testing::Values(TreeChange{"Nothing", [](RememberedTrees&) {}},
                      TreeChange{"CanvasChildMadeDeepInTheTree",
                                 [](RememberedTrees& fixture) {
                                   // The car's first child is Wheel, so the new canvas sits three
                                   // levels below the scene's root.
                                   GameObject& c = fixture.world.create("Tag", fixture.car->child(0));
                                   c.add<Canvas>();
                                   c.add<RectTransform>();
                                 }},
                      TreeChange{"CanvasGivenToAnObjectOfTheTree",
                                 [](RememberedTrees& fixture) {
                                   fixture.car->add<RectTransform>();
                                   fixture.car->add<Canvas>();
                                 }},
                      TreeChange{"HiddenCanvasShown",
                                 [](RememberedTrees& fixture) { fixture.hidden->setActive(true); }},
                      TreeChange{"CanvasTreeMovedUnderIt",
                                 [](RememberedTrees& fixture) { fixture.canvas->setParent(fixture.car); }},
                      TreeChange{"UiChildMovedOutToStandAlone",
                                 [](RememberedTrees& fixture) {
                                   // Sign is shown first, then its Label is made a root of its
                                   // own, so the canvas leaves the remembered tree altogether.
                                   fixture.hidden->setActive(true);
                                   fixture.hidden->child(0)->setParent(nullptr);
                                 }}),
    [](const ::testing::TestParamInfo<TreeChange>& change) { return std::string(change.param.name); });

}  // namespace
}  // namespace rf::test
