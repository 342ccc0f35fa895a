#include <cmath>

#include "engine/ui/Handlers.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/Utf8.hpp"

namespace rf {

namespace {
// NaN would poison every later comparison, so it reads as empty.
float clampValue(float v) { return std::isnan(v) ? 0.0f : clamp01(v); }
}  // namespace

void Image::setFillAmount(float v) { fillAmount_ = clampValue(v); }

void Slider::setValue(float v) {
  const float next = clampValue(v);
  if (next == value_) return;
  value_ = next;
  fireAll(onValueChanged, next);
}

void Scrollbar::setValue(float v) {
  const float next = clampValue(v);
  if (next == value_) return;
  value_ = next;
  fireAll(onValueChanged, next);
}

void InputField::setText(const std::string& t) {
  std::string next = characterLimit > 0 ? utf8::truncate(t, characterLimit) : t;
  if (next == text_) return;
  text_ = std::move(next);
  const std::string copy = text_;  // a handler may change the text again
  fireAll(onValueChanged, copy);
}

}  // namespace rf
