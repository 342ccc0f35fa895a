/*
 * Provides the on-screen controls of a watched replay, the button that starts one, and the hooks
 * that tie replays to this game. The control bar knows nothing of playback: it only passes command
 * words to the function it was given. The hooks name the recorded scene, label a recording from
 * the saved choices, and find the object to follow.
 */
#include "content/replay/ReplayControls.hpp"

#include "content/race/UiKit.hpp"
#include "engine/automation/GameRegistry.hpp"
#include "engine/core/World.hpp"
#include "engine/replay/ReplayShelf.hpp"
#include "game/frontend/Mainmenu.hpp"
#include "game/frontend/PromptHint.hpp"
#include "game/race/GameManagerGP.hpp"
#include "game/state/Prefs.hpp"

namespace rf {

namespace {

// Raised whenever a change to the race's rules, scenes or button names would
// make an old recording play a different race (the determinism fingerprint moves).
constexpr uint32_t kReplayVersion = 1;

using ui::Place;

// Turns a stored number into its label. A negative number or one past the end gives "none", so a
// stray preference can't read outside the list.
const char* word(int index, std::initializer_list<const char*> words) {
  return index >= 0 && index < static_cast<int>(words.size()) ? words.begin()[index] : "none";
}

}  // namespace

GameObject& buildReplayControls(World& w, std::function<void(std::string_view)> command) {
  GameObject& root = w.create("ReplayControls");
  Canvas& canvas = root.add<Canvas>();
  canvas.sortOrder = 100;                // above every race page
  canvas.keepOnScreen = {940.0f, 0.0f};  // the control bar
  GameObject& screen = ui::stretched(w, root, "ReplayScreen");
  Image& status =
      ui::image(w, screen, "ReplayStatusBox", {{0.5f, 1}, {0.5f, 1}, {0, -96}, {620, 48}}, ui::kDark);
  ui::fillText(w, status.gameObject(), "ReplayStatus", "REPLAY", 28.0f).bold = true;

  Image& bar = ui::image(w, screen, "ReplayBar", {{0.5f, 0}, {0.5f, 0}, {0, 14}, {900, 84}}, ui::kDark);
  const struct {
    const char* name;
    const char* label;
    const char* word;
    float width;
  } buttons[] = {{"ReplayPause", "PAUSE", "pause", 130}, {"ReplaySpeed05", "0.5x", "speed0.5", 84},
                 {"ReplaySpeed1", "1x", "speed1", 84},   {"ReplaySpeed2", "2x", "speed2", 84},
                 {"ReplaySpeed4", "4x", "speed4", 84},   {"ReplayCamera", "CAMERA", "camera", 150},
                 {"ReplayBack", "BACK", "back", 130}};
  // x runs 10 units left of each button's left edge, the pivot being on that edge. The first
  // button spans -399 to -269 and the next starts at -255, a gap of 14. The last one ends at 431,
  // inside the bar's half width of 450, so a further button needs a wider bar or a new start
  // value.
  float x = -409.0f;
  for (const auto& b : buttons) {
    // The string_view makes this a comparison of characters; two plain char pointers would compare
    // addresses.
    const Vec4 colour = b.word == std::string_view("back") ? ui::kRed : ui::kBlue;
    const std::string sent = b.word;
    // Each handler keeps its own copy of the command and its word, because clicks come long after
    // this function and its local table are gone.
    ui::button(
        w, bar.gameObject(), b.name, {{0.5f, 0.5f}, {0, 0.5f}, {x + 10, 0}, {b.width, 64}}, colour, b.label,
        [command, sent] { command(sent); }, 26.0f);
    x += b.width + 14;
  }
  auto& hint = screen.add<PromptHint>();
  hint.keys = "Space pause  1-4 speed  C camera  drag to turn  Esc back";
  hint.pad = "A pause  LB RB speed  Y camera  drag to turn  B back";
  // The line starts with the keyboard wording, and the hint gets a pointer to it. Both sit under
  // the same screen object, so they go away together.
  hint.text =
      &ui::text(w, screen, "ReplayHint", {{0.5f, 0}, {0.5f, 0}, {0, 104}, {900, 30}}, hint.keys, 20.0f);
  return root;
}

// The shelf is looked up at the click and not when the button is built, so it may be provided
// later. Without one, the click does nothing.
void addWatchReplayButton(World& w, GameObject& card, float x, float y) {
  World* world = &w;
  ui::button(
      w, card, "WatchReplayButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {250, 56}}, {0.35f, 0.35f, 0.45f, 1},
      "WATCH REPLAY",
      [world] {
        if (auto* shelf = world->service<ReplayShelf>()) shelf->watch(shelf->recordingName());
      },
      24.0f);
}

void installReplayHooks(GameHooks& hooks) {
  hooks.replayScene = "GPC";
  hooks.replayVersion = kReplayVersion;
  hooks.replayInfo = [](World& w) {
    // The order of the words must match the numbers stored in the preferences: mode 1 reads "fuel"
    // and env 2 reads "city". Level and car are written as plain numbers.
    const int mode = readPref(w, keys::Mode), env = readPref(w, keys::Env);
    return std::map<std::string, std::string>{{"mode", word(mode, {"time", "fuel", "free"})},
                                              {"env", word(env, {"desert", "snow", "city"})},
                                              {"level", std::to_string(Mainmenu::lvlnumber)},
                                              {"car", std::to_string(Mainmenu::OnDisplayCar)}};
  };
  // Asked anew at each call, since the race manager may not exist yet or any more. Null then means
  // there is nothing to follow.
  hooks.replayFocus = [](World&) -> GameObject* {
    const GameManagerGP* gm = GameManagerGP::instance.get();
    return gm ? gm->mainplayer.get() : nullptr;
  };
  hooks.replayControls = buildReplayControls;
}

}  // namespace rf
