// The profile page: the chosen avatar, the name field and six avatars to pick.
#include <string>

#include "content/menu/LaterKit.hpp"
#include "content/menu/MenuPages.hpp"
#include "engine/ui/UiSystem.hpp"

namespace rf {

namespace {

using ui::Place;
// The "2 to 16 characters" text on the page repeats this number and has to change with it.
constexpr size_t kLongestName = 16;  // code points; the badge and the menu chip fit this many

Place at(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

// Turns a Mainmenu method into a button handler that does nothing once the menu is gone.
std::function<void()> call(Mainmenu& menu, void (Mainmenu::*fn)()) {
  return [target = Ref<Mainmenu>(menu), fn] {
    if (target) ((*target).*fn)();
  };
}

// Adds a frame, a button and a badge for each picture. The frames join avatarSelectors in picture
// order, so an index there matches the picture's.
void buildAvatarChoice(World& w, GameObject& card, Mainmenu& menu) {
  const auto& pictures = menukit::avatarPictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Three to a row: picture 4 gets x = 90 + 1 * 150 = 240 and y = -65. There is room for six; an
    // index of 6 would land on the place of 3.
    const Vec2 pos{90.0f + (i % 3) * 150.0f, i < 3 ? 95.0f : -65.0f};
    // Made before its button, the frame lies behind it and shows as a gold rim of 8, being 148
    // against 132.
    GameObject& frame =
        ui::image(w, card, "Frame" + std::to_string(i), at(pos, {148, 148}), ui::kGold, "", 26.0f)
            .gameObject();
    // The button's name is the picture's index as text, and the same text is what avatarclicked
    // receives.
    const std::string name = std::to_string(i);
    Button& b = ui::button(w, card, name, at(pos, {132, 132}), menukit::kTile, "",
                           [target = Ref<Mainmenu>(menu), name] {
                             if (target) target->avatarclicked(name);
                           });
    // The badge covers most of the button, so it must let the pointer through for the press to
    // reach the button.
    menukit::avatarBadge(w, b.gameObject(), "Badge", at({0, 0}, {116, 116}), pictures[i]).raycastTarget =
        false;
    menu.avatarSelectors.push_back(&frame);
  }
}

}  // namespace

GameObject& buildProfilePage(World& w, GameObject& parent, Mainmenu& menu) {
  GameObject* page = nullptr;
  GameObject& card = menukit::page(w, parent, "AvatarnNamePanel", &page, {1000, 560}, "PROFILE", ui::kBlue);
  menu.AvatarnNamePanel = page;
  menu.avatars = menukit::avatarPictures();
  // Starts on the first picture, so the list must hold at least one.
  menu.selectedavatar =
      &menukit::avatarBadge(w, card, "selectedavatar", at({-270, 70}, {230, 230}), menu.avatars[0]);
  ui::text(w, card, "NameLabel", at({-270, -90}, {380, 34}), "YOUR NAME", 24.0f, Text::Align::Left,
           menukit::kMuted);
  GameObject& fieldObject = ui::rect(w, card, "NameField", at({-270, -140}, {380, 64}));
  auto& field = fieldObject.add<InputField>();
  field.characterLimit = kLongestName;
  // Keys and gamepads reach the field like any button; pressing it starts the typing.
  fieldObject.add<Button>().onClick.push_back([&w, target = Ref<InputField>(field)] {
    // The UI service is looked up at each press, and nothing happens if it or the field is gone.
    if (UiSystem* ui = w.service<UiSystem>(); ui && target) ui->focusField(target.get());
  });

  // The new text is not passed on; the menu is only told that the field changed.
  field.onValueChanged.push_back([target = Ref<Mainmenu>(menu)](const std::string&) {
    if (target) target->OnNameField_changed();
  });
  // Both menu fields point to this one input field.
  menu.userNameInput = menu.inputfieldtext = &field;
  // The stored name, greyed inside the field while nothing is typed.
  Text& placeholder = ui::text(w, fieldObject, "Placeholder", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, "Player",
                               32.0f, Text::Align::Left, {0.45f, 0.47f, 0.55f, 1.0f});
  // Replaces the zero-sized place with one stretched over the field: 20 narrower and shifted by
  // 10, it runs from 10 to 370 in the 380-wide field.
  if (auto* r = placeholder.gameObject().get<RectTransform>()) {
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->pivot = {0, 0};
    r->sizeDelta = {-20, 0};
    r->anchoredPosition = {10, 0};
  }
  placeholder.outline = false;
  placeholder.clip = true;
  menu.placeholdertext = &placeholder;
  ui::text(w, card, "NameRule", at({-270, -192}, {380, 30}), "2 to 16 characters", 20.0f, Text::Align::Left,
           menukit::kMuted);
  ui::text(w, card, "ChooseLabel", at({240, 190}, {460, 34}), "CHOOSE YOUR AVATAR", 24.0f,
           Text::Align::Center, menukit::kMuted);
  buildAvatarChoice(w, card, menu);
  menu.namesavebtn = &ui::button(w, card, "SaveButton", at({135, -200}, {200, 70}), ui::kBlue, "SAVE",
                                 call(menu, &Mainmenu::changeButton))
                          .gameObject();
  menu.nameapplybutton = &ui::button(w, card, "DoneButton", at({345, -200}, {200, 70}), ui::kGreen, "DONE",
                                     call(menu, &Mainmenu::doneButton))
                              .gameObject();
  // Close runs the same method as DONE, so leaving by this button and finishing are one path.
  menu.nameclosebtn =
      &menukit::bandButton(w, card, "BackButton", "CLOSE", true, call(menu, &Mainmenu::doneButton))
           .gameObject();
  page->setActive(false);
  return *page;
}

}  // namespace rf
