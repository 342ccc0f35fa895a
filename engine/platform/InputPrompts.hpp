#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace rf {

// What the player's last input came from, and which key and gamepad control
// press each on-screen button, so the game can label its buttons for the
// device in hand. The desktop shell provides it as a world service and keeps
// it current; a run without a window has none, and its buttons show no prompts.
class InputPrompts {
 public:
  enum class Device : uint8_t { Keys, Gamepad };  // Keys: the keyboard, mouse or touch
  enum class Pad : uint8_t {
    None,
    A,
    B,
    X,
    Y,
    LB,
    RB,
    LT,
    RT,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    Start,
    Back,
    StickLeft,
    StickRight,
    StickUp,
    StickDown
  };
  struct Prompt {
    std::string key;  // what a key cap shows ("←", "Space", "Esc"); empty: no key
    Pad pad = Pad::None;
    bool operator==(const Prompt&) const = default;
  };

  Device device() const { return device_; }
  void setDevice(Device d) {
    if (d != device_) ++version_;
    device_ = d;
  }
  void setPrompt(const std::string& button, const Prompt& prompt) {
    auto [it, added] = prompts_.try_emplace(button, prompt);
    if (added || !(it->second == prompt)) ++version_;
    it->second = prompt;
  }
  // nullptr for a button no control presses.
  const Prompt* promptFor(const std::string& button) const {
    const auto it = prompts_.find(button);
    return it == prompts_.end() ? nullptr : &it->second;
  }
  // Grows with every change, so labels redo their look only when it moves.
  uint32_t version() const { return version_; }

 private:
  Device device_ = Device::Keys;
  std::map<std::string, Prompt> prompts_;
  uint32_t version_ = 1;
};

}  // namespace rf
