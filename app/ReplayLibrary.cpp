/*
 * Keeps recorded races as numbered files in one directory and drops the oldest beyond a limit. The
 * recorder calls started() when a recording begins, which labels it and chooses its file name, and
 * store() when it is done, which writes the file and prunes. The number at the front of the name
 * gives the order of age, so listing, naming and pruning all depend on serialOf().
 */
#include "app/ReplayLibrary.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/App.hpp"
#include "engine/replay/ReplayFile.hpp"

#ifndef RF_VERSION
#define RF_VERSION "0.0.0"
#endif

namespace rf {

namespace fs = std::filesystem;

namespace {

// The running number a kept file starts with; 0 for files not named by us.
long long serialOf(const std::string& name) {
  long long n = 0;
  size_t i = 0;
  // "000042-time" gives 42. At most 12 digits are read, so the number cannot overflow.
  for (; i < name.size() && i < 12 && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
  return i > 0 && i < name.size() && name[i] == '-' ? n : 0;
}

// Only letters, digits and a few marks: a label never steers the file name elsewhere.
std::string fileWord(const std::string& text) {
  std::string out;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
  return out.substr(0, 16);
}

std::string dateText(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

}  // namespace

// At least one replay is kept, even for a count of zero or less.
ReplayLibrary::ReplayLibrary(App& app, std::string directory, int keepCount, bool canWatch)
    : app_(app), directory_(std::move(directory)), keep_(std::max(1, keepCount)), canWatch_(canWatch) {
  ReplayRecorder::Setup setup{app.hooks.replayScene, app.hooks.replayVersion, RF_VERSION};
  recorder_ = std::make_unique<ReplayRecorder>(
      app.world, *app.prefs, app.ui, setup, [this](Replay& r) { started(r); },
      [this](Replay&& r) { store(std::move(r)); });
  app.world.provide<ReplayShelf>(this);
}

ReplayLibrary::~ReplayLibrary() {
  // Finishing can call store(), so it has to happen while the other members still exist.
  recorder_->finish();
  // Another library may have taken the place in the meantime, and its entry must stay.
  if (app_.world.service<ReplayShelf>() == this) app_.world.provide<ReplayShelf>(nullptr);
}

std::string ReplayLibrary::pathOf(const std::string& name) const {
  return (fs::path(directory_) / name).string();
}

bool ReplayLibrary::kept(const std::string& name) const {
  // A name with a slash, or one of the dot names, could lead out of the directory.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
  std::error_code ec;
  return fs::is_regular_file(pathOf(name), ec);
}

std::vector<std::string> ReplayLibrary::names() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a missing directory gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(directory_, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && entry.path().extension() == kExtension && serialOf(name) > 0)
      out.push_back(name);
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    // Compares numbers, not text: as text, 1000000 would sort before 999999. Equal numbers fall
    // back to the name, so the order is fixed.
    return serialOf(a) != serialOf(b) ? serialOf(a) < serialOf(b) : a < b;
  });
  return out;
}

bool ReplayLibrary::watch(const std::string& name) {
  if (!canWatch_) return false;
  const bool current = name == recordingName_;
  // This must come before kept(), because the file is written only when the recording finishes.
  if (current) recorder_->finish();  // the race being watched is kept first
  if (!kept(name)) return false;
  watchRequest_ = pathOf(name);
  app_.platform->quit();
  return true;
}

void ReplayLibrary::started(Replay& replay) {
  if (app_.hooks.replayInfo) replay.info = app_.hooks.replayInfo(app_.world);
  // Set after the game's own labels, which are assigned as a whole and would wipe it out.
  replay.info["date"] = dateText(app_.platform->localNow());
  const std::vector<std::string> existing = names();
  // The list is sorted, so its last entry has the highest number: after 41 comes 42, and an empty
  // directory starts at 1.
  const long long serial = existing.empty() ? 1 : serialOf(existing.back()) + 1;
  char number[24];
  std::snprintf(number, sizeof number, "%06lld", serial);
  std::string name = number;
  // Labels that are missing or have no usable characters are left out. Number 42 with time, desert
  // and 3 becomes "000042-time-desert-3" plus the extension.
  for (const char* key : {"mode", "env", "level"})
    if (std::string word = fileWord(replay.infoOr(key)); !word.empty()) name += "-" + word;
  recordingName_ = name + kExtension;
}

void ReplayLibrary::store(Replay&& replay) {
  std::string why;
  if (recordingName_.empty() || !writeReplayFile(pathOf(recordingName_), replay, &why)) {
    spdlog::warn("replay not kept: {}", why);
    return;
  }
  prune();
}

void ReplayLibrary::prune() const {
  std::vector<std::string> all = names();
  std::error_code ec;
  // The list runs from oldest to newest. With 5 files and 3 to keep, i takes the values 0 and 1,
  // so the two oldest go. Adding on the left avoids an unsigned subtraction that would wrap when
  // there are fewer files than the limit.
  for (size_t i = 0; i + static_cast<size_t>(keep_) < all.size(); ++i) fs::remove(pathOf(all[i]), ec);
}

}  // namespace rf
