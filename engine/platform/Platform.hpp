#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

struct LocalDateTime {
  int year = 2026, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// What a vibration is for: a device without a motor for each turns it into
// the rumble of a fitting strength and length (a crash strong and short, a near miss light).
enum class Vibration : uint8_t { Crash, NearMiss };

// What the game asks of the device. The desktop shell implements it with SDL;
// the headless one records every call so tests can see them.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual void openUrl(const std::string& url) = 0;
  virtual void share(const std::string& text) = 0;
  virtual void vibrate(Vibration kind = Vibration::Crash) = 0;
  virtual int systemMemoryMB() const = 0;
  virtual int refreshRate() const = 0;  // Hz; 60 when the display does not say
  virtual void setTargetFrameRate(int fps) = 0;
  virtual int targetFrameRate() const = 0;  // -1: the platform default
  virtual void setNeverSleep(bool neverSleep) = 0;
  virtual bool neverSleep() const = 0;
  // 0 full resolution, 1 half, 2 quarter...: top mip levels dropped.
  virtual void setTextureQuality(int level) = 0;
  virtual int textureQuality() const = 0;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  virtual LocalDateTime localNow() const = 0;
  // Sets the local clock the game reads from now on; it runs on from there.
  virtual void setClock(const LocalDateTime& /*t*/) {}
  // The window: borderless fullscreen or windowed, and vsync. Headless runs
  // only remember what was asked.
  virtual void setFullscreen(bool on) { fullscreen_ = on; }
  virtual bool fullscreen() const { return fullscreen_; }
  virtual void setVsync(bool on) { vsync_ = on; }
  virtual bool vsync() const { return vsync_; }
  // The shell advances the clock by the real time of each frame.
  virtual void advanceClock(double /*seconds*/) {}

 private:
  bool fullscreen_ = false;
  bool vsync_ = true;
};

class HeadlessPlatform : public Platform {
 public:
  void openUrl(const std::string& url) override { urls.push_back(url); }
  void share(const std::string& text) override { shares.push_back(text); }
  // The phone's vibrate is the crash's; the lighter ones are counted apart.
  void vibrate(Vibration kind = Vibration::Crash) override {
    ++(kind == Vibration::Crash ? vibrations : lightVibrations);
  }
  int systemMemoryMB() const override { return memoryMB; }
  int refreshRate() const override { return refreshHz; }
  void setTargetFrameRate(int fps) override { targetFps = fps; }
  int targetFrameRate() const override { return targetFps; }
  void setNeverSleep(bool v) override { neverSleep_ = v; }
  bool neverSleep() const override { return neverSleep_; }
  void setTextureQuality(int level) override { textureQuality_ = level; }
  int textureQuality() const override { return textureQuality_; }
  void quit() override { quitRequested_ = true; }
  bool quitRequested() const override { return quitRequested_; }
  // 2026-01-01 12:00:00 until set, so runs are deterministic.
  LocalDateTime localNow() const override;
  // Fractions accumulate to the nanosecond; a negative step moves the clock back.
  void advanceClock(double seconds) override;
  void setClock(const LocalDateTime& t) override;

  std::vector<std::string> urls;
  std::vector<std::string> shares;
  int vibrations = 0;
  int lightVibrations = 0;
  int memoryMB = 4096;
  int refreshHz = 60;  // what the display reports; virtual displays say 0
  int targetFps = -1;

 private:
  bool neverSleep_ = false;
  int textureQuality_ = 0;
  bool quitRequested_ = false;
  // Whole seconds since 1970-01-01 00:00:00 local, plus the part of a second
  // in nanoseconds: an integer clock does not drift however many frames add
  // their fractions to it.
  long long clockSeconds_ = 0;
  long long clockNanos_ = 0;  // 0..999'999'999
  bool clockSet_ = false;
};

// Calendar helpers shared by the platforms and the game's countdowns:
// proleptic Gregorian, no time zones (the values are local already). Fields
// out of range carry over: day 0 is the last day of the month before, month
// 13 is January of the next year, second 60 is the next minute.
long long toEpochSeconds(const LocalDateTime& t);
LocalDateTime fromEpochSeconds(long long seconds);

}  // namespace rf
