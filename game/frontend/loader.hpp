#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"

namespace rf {

// The splash scene: sizes the graphics to the machine's memory, sets the
// frame rate from the display, asks once for the privacy notice to be
// accepted, then shows the loading page and loads the menu 9 s later.
class loader : public Behaviour {
 public:
  RF_TYPE_NAME(loader)
  loader();

  ObjRef loadingpanel;
  ObjRef privacypanel;
  std::string privacyPolicyUrl;  // a setting

  static constexpr float kLoadSeconds = 9.0f;

  // A memory size in MB, its class 0..4 and the texture limit it implies.
  struct MemoryClass {
    int ramValue;
    int textureLimit;  // 1 half resolution, 2 quarter
  };
  static MemoryClass classify(int memoryMB);

  void onCreated() override;
  void onStarted() override;
  void reflect(FieldVisitor& v) override;

  void SetQuality();
  void Readpolicy();
  void Acceptit();
  void loadmainmenu();
};

}  // namespace rf
