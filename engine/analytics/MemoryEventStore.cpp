/*
 * Draws random run ids and gives each in-memory store its own.
 */
#include <random>

#include "engine/analytics/EventStore.hpp"

namespace rf {

std::string newSessionId() {
  std::random_device device;
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t bits = device();
    // Lowest four bits go first: 0x1f becomes "f1000000".
    for (int j = 0; j < 8; ++j, bits >>= 4) id += kHex[bits & 0xf];
  }
  return id;
}

MemoryEventStore::MemoryEventStore() : session_(newSessionId()) {}

}  // namespace rf
