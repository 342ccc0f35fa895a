/*
 * Sorts one SDL event by its type: device events go to the pads, buttons and axes to the router as
 * controls tagged with the pad they came from.
 */
#include "app/desktop/ControllerEvents.hpp"

#include "app/desktop/Gamepads.hpp"
#include "app/desktop/InputRouter.hpp"

namespace rf {

bool routeControllerEvent(const SDL_Event& e, Gamepads& pads, InputRouter& input) {
  using S = InputRouter::Source;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      pads.added(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The router hears of it when the pads report the removal as theirs.
      if (pads.removed(e.cdevice.which)) input.padRemoved(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      input.controlDown({S::PadButton, e.cbutton.button, e.cbutton.which});
      return true;
    case SDL_CONTROLLERBUTTONUP:
      input.controlUp({S::PadButton, e.cbutton.button, e.cbutton.which});
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL axes run from -32768 to 32767, so full left gives a hair below -1.
      input.axisMoved(e.caxis.which, e.caxis.axis, e.caxis.value / 32767.0f);
      return true;
    default:
      return false;
  }
}

}  // namespace rf
