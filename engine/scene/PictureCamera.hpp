#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/RenderModel.hpp"

namespace rf {

// Turns the Camera on its object into a picture: its view is drawn over the
// UI into the screen rect of `frame` (a UI object), under its own sky, light
// and fog. Such a camera never draws the main view. Shown while its object is
// active, so a picture on a page comes and goes with the page.
class PictureCamera : public Component {
 public:
  std::string_view typeName() const override { return "PictureCamera"; }
  ObjRef frame;
  ObjRef subject;  // when set, only this object and what lies under it is drawn
  RenderSettings look;
};

}  // namespace rf
