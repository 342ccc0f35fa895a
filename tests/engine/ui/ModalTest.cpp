// A modal canvas takes all input while it is shown.
#include "UiFixture.hpp"

namespace rf::test {
namespace {

// Three canvases with sort orders 0, 10 and 20, the middle one modal, with one button on each. The
// buttons do not overlap, so neither covering nor position can explain a blocked press.
class Modal : public UiFixture {
 protected:
  Modal() {
    below = &makeButton(*canvas, "Below", {100, 100, 200, 80});
    GameObject& top = makeCanvas("Video", 10);
    top.get<Canvas>()->modal = true;
    video = &top;
    close = &makeButton(top, "Close", {1000, 20, 60, 60});  // no full-screen panel: the rule alone blocks
    GameObject& above = makeCanvas("Dialog", 20);
    dialog = &makeButton(above, "Answer", {600, 600, 200, 80});
  }
  GameObject* video = nullptr;
  Button *below = nullptr, *close = nullptr, *dialog = nullptr;
};

TEST_F(Modal, WidgetsBelowAShownModalCanvasTakeNoInputOfAnyKind) {
  EXPECT_EQ(ui.visibleButtons(), (std::vector<Button*>{close, dialog}));
  EXPECT_EQ(ui.buttonAt({150, 120}), nullptr);
  tap(1, {150, 120});
  // These calls name the button directly and skip hit testing, so press itself must honour the
  // modal rule. The release then finds no press to end and logs nothing, although it asks for a
  // click.
  UiSystem::press(*below);  // a bound key or a script
  UiSystem::release(*below, true);
  EXPECT_EQ(takeLog(), Log{});
  tap(2, {1020, 40});
  UiSystem::press(*dialog);
  UiSystem::release(*dialog, true);
  EXPECT_EQ(takeLog(), (Log{"Close:press", "Close:release", "Close:click", "Answer:press", "Answer:release",
                            "Answer:click"}));
}

TEST_F(Modal, HidingTheModalCanvasGivesTheInputBack) {
  video->setActive(false);
  // The rule depends on the canvas being active, so its flag can stay set while it is hidden.
  EXPECT_EQ(ui.visibleButtons(), (std::vector<Button*>{below, dialog}));
  tap(1, {150, 120});
  EXPECT_EQ(takeLog(), (Log{"Below:press", "Below:release", "Below:click"}));
}

}  // namespace
}  // namespace rf::test
