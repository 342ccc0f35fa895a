/*
 * Stores the fuzzer's bytes as a preference file, reads each entry as three types, then checks
 * that a written value survives closing and reopening.
 */
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PrefStore.hpp"
#include "fuzz/FuzzTargets.hpp"

namespace rf::fuzz {

namespace fs = std::filesystem;

int prefReader(const uint8_t* data, size_t size) {
  // One scratch folder per process, removed when the process ends.
  struct Scratch {
    // The process id keeps parallel fuzz processes out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("rf-fuzz-prefs-" + std::to_string(getpid()));
    Scratch() {
      spdlog::set_level(spdlog::level::off);
      fs::create_directories(dir);
    }
    ~Scratch() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  };
  static const Scratch scratch;
  const fs::path& dir = scratch.dir;
  std::error_code ec;
  // Emptied for each input, so no file left by the last one affects this run.
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const fs::path file = dir / "prefs.sqlite3";
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the store opens.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    auto store = openPrefStore(file.string());
    for (const PrefStore::Entry& e : store->entries()) {
      (void)store->getInt(e.key, 0);
      (void)store->getFloat(e.key, 0.0f);
      (void)store->getString(e.key, "");
    }
    store->setInt("coins", 1);
    store->commit();
  }
  // Whatever the file held, the store opens again and keeps what was written.
  if (openPrefStore(file.string())->getInt("coins") != 1) __builtin_trap();
  return 0;
}

}  // namespace rf::fuzz
