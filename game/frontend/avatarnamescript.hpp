#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"
#include "game/frontend/ImageLook.hpp"

namespace rf {

// A smaller profile view: shows the stored picture and name when enabled,
// and stores a picture or name chosen on it.
class avatarnamescript : public Behaviour {
 public:
  RF_TYPE_NAME(avatarnamescript)
  avatarnamescript();

  std::vector<ImageLook> avatars;
  Ref<Image> selectedavatar;
  Ref<InputField> inputfieldtext;
  Ref<Text> placeholdertext;

  void onEnabled() override;
  void onFrameStep() override;
  void avatarclicked(const std::string& buttonName);
  void doneButton();

 private:
  std::string loggedName_;
  bool logged_ = false;
};

}  // namespace rf
