#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rf::keys {

// Every saved preference of the game: its key, its type and the value a read
// falls back to when the key was never written.
struct IntKey {
  std::string_view name;
  int32_t fallback = 0;
};
struct FloatKey {
  std::string_view name;
  float fallback = 0.0f;
};
struct StringKey {
  std::string_view name;
  std::string_view fallback;
};

// Selection handed from the menu to the race, stored as the int of a GameMode
// and of a Road.
inline constexpr IntKey Mode{"Mode"};
inline constexpr IntKey Env{"Env"};
// Unscoped so that the ints the store, the race and the dump keep compare with
// them as they are.
enum GameMode : int32_t { TimeMode = 0, FuelMode = 1, FreeMode = 2 };
enum Road : int32_t { Desert = 0, Snow = 1, City = 2 };
// Device memory class 0..4, written at every start.
inline constexpr IntKey RAMValue{"RAMValue"};
inline constexpr IntKey coins{"coins"};
// Zero-based index of the newest playable level per mode.
inline constexpr IntKey levelstime{"levelstime"};
inline constexpr IntKey levelsfuel{"levelsfuel"};
inline constexpr IntKey nextToLevel{"nextToLevel"};
// Free-mode best distance in whole world units.
inline constexpr IntKey bestscore{"bestscore"};
// The menu greets "Player" by default; the race objective greets nobody.
inline constexpr StringKey playername{"playername", "Player"};
inline constexpr StringKey playernameInRace{"playername", ""};
inline constexpr IntKey avatar{"avatar"};
inline constexpr IntKey comefirst{"comefirst"};
inline constexpr IntKey ft{"ft"};
inline constexpr IntKey firstopen{"firstopen"};
inline constexpr IntKey fopensound{"fopensound"};
inline constexpr IntKey myfirst{"myfirst"};
inline constexpr FloatKey MusicVolpp{"MusicVolpp"};
inline constexpr FloatKey SoundVolpp{"SoundVolpp"};
inline constexpr FloatKey musicvalue{"musicvalue"};
inline constexpr FloatKey soundvalue{"soundvalue"};
inline constexpr IntKey dr{"dr"};
inline constexpr IntKey drcounter{"drcounter"};
inline constexpr StringKey timer{"_timer", ""};
inline constexpr IntKey date{"_date"};

// Desktop display settings, applied at once and at every launch.
inline constexpr IntKey windowmode{"windowmode"};  // 0 windowed, 1 borderless fullscreen
inline constexpr IntKey vsync{"vsync", 1};         // 1 on
inline constexpr IntKey framecap{"framecap"};      // frames per second; 0 the display's refresh, -1 none
inline constexpr IntKey texturequality{"texturequality", -1};  // 0 full, 1 half, 2 quarter; -1 by memory
inline constexpr IntKey uiscale{"uiscale", 100};               // percent, 90..150

// Comfort and accessibility, chosen on the settings page and kept.
inline constexpr IntKey Rumble{"Rumble", 1};           // 1: gamepads shake on crashes and near misses
inline constexpr IntKey reducemotion{"reducemotion"};  // 1: no camera roll, slide or field-of-view kicks
inline constexpr IntKey colourblind{"colourblind"};    // 1: colour-blind-safe palette, icons and patterns

// The car index last confirmed in the garage, so a restart shows and races it again.
inline constexpr IntKey selectedcar{"selectedcar"};

// "unlock1" .. "unlock5": 1 when car k is unlocked. Car 0 has no key.
inline std::string unlockName(int car) { return "unlock" + std::to_string(car); }

}  // namespace rf::keys
