#pragma once
#include "engine/ui/Ui.hpp"

namespace rf {

// The road-bend sliders carry a signed bend, but a slider holds 0..1: the bend
// is stored around the middle of the slider's travel (0.5 is a straight road).
inline constexpr float kHorizontalBendRange = 4.0f;  // largest horizontal bend target
inline constexpr float kVerticalBendRange = 3.0f;    // largest vertical bend target

inline float bendOf(const Slider& s, float range) { return (s.value() - 0.5f) * 2.0f * range; }
inline void setBend(Slider& s, float bend, float range) { s.setValue(0.5f + bend / (2.0f * range)); }

}  // namespace rf
