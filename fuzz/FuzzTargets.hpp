#pragma once
#include <cstddef>
#include <cstdint>

// The entry points the fuzzers drive. Each takes any bytes, must never crash,
// hang or read out of bounds, and returns 0. The fuzz build wraps each in a
// libFuzzer main; the test suite replays the kept corpus and every input that
// once failed through the same functions.
namespace rf::fuzz {

// The automation script parser on the bytes as script text.
int scriptParse(const uint8_t* data, size_t size);
// The configuration loader with the game's rules, the bytes laid over the
// shipped file as a player's file, then every value read as the game does.
int configLoad(const uint8_t* data, size_t size);
// The preference store's reader on the bytes as the store's file.
int prefReader(const uint8_t* data, size_t size);
// The script runner on valid commands with extreme values: the bytes choose a
// race, then fields to set, preferences, buttons and frames to run.
int scriptRun(const uint8_t* data, size_t size);

}  // namespace rf::fuzz
