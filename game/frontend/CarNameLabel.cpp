/*
 * Turns the static Mainmenu::OnDisplayCar, counted from zero, into a place counted from one. An
 * index outside names leaves the old text, and the label is written only when the text differs.
 */
#include "game/frontend/CarNameLabel.hpp"

#include "engine/core/GameObject.hpp"
#include "game/frontend/Mainmenu.hpp"

namespace rf {

void CarNameLabel::onFrameStep() {
  const int car = Mainmenu::OnDisplayCar;
  if (!label || car < 0 || car >= static_cast<int>(names.size())) return;
  std::string text = names[static_cast<size_t>(car)];
  text += "  ";
  text += std::to_string(car + 1);
  text += "/";
  text += std::to_string(names.size());
  if (label->text != text) label->text = std::move(text);
}

}  // namespace rf
