#pragma once
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Ui.hpp"

namespace rf {

class World;

// What a desktop player sets beside the volumes: window mode, vsync, frame
// cap, texture quality and UI scale. Stored at once and applied at once.
namespace display {

inline constexpr int kFrameCaps[] = {0, 30, 60, 120, 144, -1};  // 0: the display's refresh, -1: none
inline constexpr int kSmallestUiScale = 90, kLargestUiScale = 150, kUiScaleStep = 10;  // percent

// The texture quality the device memory chooses: half resolution above 1 GB, else a quarter.
int textureQualityForMemory(int memoryMB);
// Puts the stored settings on the platform and the UI. With `onlyStored`, settings
// never written are left as the launch set them (the command line, the splash).
void applyStored(World& w, bool onlyStored = false);

std::string windowModeText(bool fullscreen);
std::string frameCapText(int cap, int refreshRate);
std::string qualityText(int stored, int automatic);

}  // namespace display

class DisplaySettings : public Behaviour {
 public:
  RF_TYPE_NAME(DisplaySettings)
  DisplaySettings();

  // The value labels of the page's rows.
  Ref<Text> windowModeText, vsyncText, frameCapText, qualityText, uiScaleText;

  void onStarted() override;
  void onEnabled() override;
  void nextWindowMode();
  void nextVsync();
  void nextFrameCap();
  void nextQuality();
  void changeUiScale(int steps);
  // Shows what is in effect (the window may also change by its own key).
  void refresh();
};

}  // namespace rf
